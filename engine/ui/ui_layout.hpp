// Placement and hit testing of the scene's UI objects.
//
// Every visible object with a UiRect is placed inside the rectangle of its nearest UiRect
// ancestor (the window for the outermost ones). Placement is in reference pixels of a 1280 x 720
// canvas, scaled uniformly by the smaller of width/1280 and height/720; y grows downwards.
// Draw order is scene order, with siblings ordered by UiRect::layer (higher on top, ties keep
// scene order); later elements lie on top of earlier ones.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Scene;
class GameObject;
class UiRect;
class Image;
class TextLabel;
class Slider;
class Button;
} // namespace engine

namespace engine::ui {

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    float cx() const { return (x0 + x1) * 0.5f; }
    float cy() const { return (y0 + y1) * 0.5f; }
    bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;
float canvasScale(float width, float height);
// The rectangle of `r` inside `parent` at canvas scale `scale`.
Rect place(const UiRect& r, const Rect& parent, float scale);

struct UiElement {
    GameObject* object = nullptr;
    UiRect* rect = nullptr;
    Rect box;
    Image* image = nullptr;
    TextLabel* label = nullptr;
    Slider* slider = nullptr;
    Button* button = nullptr;
};

enum class HitKind { None, Button, Slider, Blocked };
struct Hit {
    HitKind kind = HitKind::None;
    int index = -1; // into elements()
};

class UiLayout {
public:
    // Forgets the cached UI objects (a scene was activated or is going).
    void invalidate() { m_scene = nullptr; }
    // Places the visible UI objects of `scene` for a window of width x height pixels.
    void update(Scene* scene, float width, float height);

    const std::vector<UiElement>& elements() const { return m_elements; }
    float scale() const { return m_scale; }
    float width() const { return m_width; }
    float height() const { return m_height; }

    // The topmost element under the point that takes presses: an enabled button, an interactable
    // slider, or an input-blocking image (which swallows the press).
    Hit hitTest(float x, float y) const;
    // A button that can be pressed: the topmost element at its centre is the button itself.
    bool focusable(int index) const;
    // Focusable buttons in reading order (top to bottom, then left to right).
    std::vector<int> focusOrder() const;
    // The topmost focusable button marked primary (the main action of the panel on top), -1 when
    // none shows.
    int mainButton() const;
    int indexOf(const GameObject* obj) const;

private:
    void rebuild(Scene& scene);
    void walk(GameObject* obj, const Rect& parent);

    Scene* m_scene = nullptr;
    std::size_t m_objectCount = 0;
    std::unordered_map<GameObject*, UiRect*> m_rects;
    std::unordered_set<GameObject*> m_onPath; // objects holding UI objects at or below them
    std::vector<UiElement> m_elements;
    float m_scale = 1, m_width = 0, m_height = 0;
};

} // namespace engine::ui
