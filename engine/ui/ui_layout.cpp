/*
 * Flattens the scene's UI tree into a list of placed boxes and answers pointer and focus queries
 * from it. update() has to run before the queries: it refreshes the cached maps when the scene or
 * its object count has changed, then walks down from the roots. Parents are appended before their
 * children, so the list is in draw order and searches for the topmost element run from its end. An
 * index into the list holds only until the next update().
 */
#include "engine/ui/ui_layout.hpp"

#include "engine/core/components.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// The smaller ratio keeps the whole canvas inside the window: 1920 x 720 gives min(1.5, 1) = 1.
float canvasScale(float width, float height) {
    return std::min(width / kCanvasWidth, height / kCanvasHeight);
}

// The anchor picks a point in the parent and the pivot says which point of the box lands there.
// With anchor and pivot 0.5, no offset, size 200 x 100 and scale 1.5 in a 1920 x 1080 parent, x
// runs from 960 - 150 = 810 to 1110.
Rect place(const UiRect& r, const Rect& parent, float scale) {
    if (r.stretch) return parent;
    float w = r.size[0] * scale, h = r.size[1] * scale;
    float ax = parent.x0 + r.anchor[0] * parent.w() + r.offset[0] * scale;
    float ay = parent.y0 + r.anchor[1] * parent.h() + r.offset[1] * scale;
    Rect out;
    out.x0 = ax - r.pivot[0] * w;
    out.y0 = ay - r.pivot[1] * h;
    out.x1 = out.x0 + w;
    out.y1 = out.y0 + h;
    return out;
}

void UiLayout::rebuild(Scene& scene) {
    m_scene = &scene;
    m_objectCount = scene.allObjects().size();
    m_rects.clear();
    m_onPath.clear();
    for (auto& obj : scene.allObjects()) {
        if (obj->destroyed()) continue;
        UiRect* r = obj->get<UiRect>();
        if (!r) continue;
        m_rects[obj.get()] = r;
        // The climb stops at the first ancestor already recorded, because everything above it was
        // recorded by an earlier climb.
        for (GameObject* o = obj.get(); o && m_onPath.insert(o).second; o = o->parent()) {
        }
    }
}

void UiLayout::update(Scene* scene, float width, float height) {
    m_elements.clear();
    m_width = width;
    m_height = height;
    m_scale = canvasScale(width, height);
    if (!scene) {
        m_scene = nullptr;
        return;
    }
    if (scene != m_scene || scene->allObjects().size() != m_objectCount) rebuild(*scene);
    Rect window{0, 0, width, height};
    std::vector<GameObject*> roots;
    for (GameObject* r : scene->roots())
        if (m_onPath.count(r)) roots.push_back(r);
    auto layerOf = [&](GameObject* o) {
        auto it = m_rects.find(o);
        return it == m_rects.end() ? 0 : it->second->layer;
    };
    // Roots without a UiRect sort as layer 0; the stable sort keeps scene order among equals.
    std::stable_sort(roots.begin(), roots.end(),
                     [&](GameObject* a, GameObject* b) { return layerOf(a) < layerOf(b); });
    for (GameObject* r : roots)
        walk(r, window);
}

void UiLayout::walk(GameObject* obj, const Rect& parent) {
    // Returning before the children are visited hides the whole subtree.
    if (!obj->activeSelf() || obj->destroyed()) return;
    // An object without a UiRect adds no element and passes its parent's box on to its children.
    Rect box = parent;
    auto it = m_rects.find(obj);
    if (it != m_rects.end()) {
        box = place(*it->second, parent, m_scale);
        UiElement e;
        e.object = obj;
        e.rect = it->second;
        e.box = box;
        e.image = obj->get<Image>();
        e.label = obj->get<TextLabel>();
        e.slider = obj->get<Slider>();
        e.button = obj->get<Button>();
        m_elements.push_back(e);
    }
    std::vector<GameObject*> kids;
    for (GameObject* c : obj->children())
        if (m_onPath.count(c)) kids.push_back(c);
    auto layerOf = [&](GameObject* o) {
        auto f = m_rects.find(o);
        return f == m_rects.end() ? 0 : f->second->layer;
    };
    std::stable_sort(kids.begin(), kids.end(),
                     [&](GameObject* a, GameObject* b) { return layerOf(a) < layerOf(b); });
    for (GameObject* c : kids)
        walk(c, box);
}

Hit UiLayout::hitTest(float x, float y) const {
    for (int i = static_cast<int>(m_elements.size()) - 1; i >= 0; --i) {
        const UiElement& e = m_elements[i];
        if (!e.box.contains(x, y)) continue;
        // A disabled button does not end the search: the slider and image of the same element are
        // tried next, then the elements below.
        if (e.button && e.button->enabled()) return {HitKind::Button, i};
        if (e.slider && e.slider->interactable && e.slider->enabled()) return {HitKind::Slider, i};
        if (e.image && e.image->blocksInput) return {HitKind::Blocked, i};
    }
    return {};
}

bool UiLayout::focusable(int index) const {
    if (index < 0 || index >= static_cast<int>(m_elements.size())) return false;
    const UiElement& e = m_elements[index];
    if (!e.button || !e.button->enabled() || e.box.w() <= 0 || e.box.h() <= 0) return false;
    Hit h = hitTest(e.box.cx(), e.box.cy());
    return h.kind == HitKind::Button && h.index == index;
}

std::vector<int> UiLayout::focusOrder() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(m_elements.size()); ++i)
        if (focusable(i)) out.push_back(i);
    // Rows: centres a few pixels apart count as one row, read left to right.
    float tol = std::max(8 * m_scale, 1.0f);
    // Rounding to a row number keeps the sort order consistent, which comparing distances would
    // not. At scale 1, centres 100 and 103 both give row 13.
    auto row = [&](int i) { return std::lround(m_elements[i].box.cy() / tol); };
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        if (row(a) != row(b)) return row(a) < row(b);
        return m_elements[a].box.cx() < m_elements[b].box.cx();
    });
    return out;
}

int UiLayout::mainButton() const {
    // The cheap primary test comes before focusable(), which runs a hit test.
    for (int i = static_cast<int>(m_elements.size()) - 1; i >= 0; --i)
        if (m_elements[i].button && m_elements[i].button->primary && focusable(i)) return i;
    return -1;
}

int UiLayout::indexOf(const GameObject* obj) const {
    for (int i = 0; i < static_cast<int>(m_elements.size()); ++i)
        if (m_elements[i].object == obj) return i;
    return -1;
}

} // namespace engine::ui
