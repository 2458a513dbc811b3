// The UI font: DejaVu Sans for Latin text with WenQuanYi Micro Hei merged in for Chinese, holding
// only the glyphs the game's texts use. New texts are fed in as they appear; when one brings a
// glyph the atlas lacks, the atlas is rebuilt (and the caller re-uploads its texture).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine::ui {

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

// A font file mapped into memory, read-only to the file: only the pages the atlas builder reads
// (the tables and the glyphs in use) are ever loaded, not the whole file.
class FontFile {
public:
    FontFile() = default;
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    bool open(const std::string& path); // false when it cannot be read or is empty
    void* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    void* m_data = nullptr;
    size_t m_size = 0;
};

class FontAtlas {
public:
    FontAtlas();
    // Notes the glyphs of `text`; true when one is new.
    bool addText(const std::string& text);
    bool hasGlyph(uint32_t cp) const { return m_glyphs.count(cp) != 0; }
    // A rebuild is due (new glyphs since the last build).
    bool dirty() const { return m_dirty; }
    // Fills `atlas` (cleared first) with the known glyphs and builds it. Returns the font.
    ImFont* build(ImFontAtlas& atlas);
    ImFont* font() const { return m_font; }
    // Glyph size the atlas is rasterised at; drawing scales from it.
    static constexpr float kBaseSize = 40;
    // Fonts used; set before the first build (tests point them elsewhere).
    std::string latinFile, cjkFile;
    // Warnings of the last build (a font file that could not be read).
    const std::string& warning() const { return m_warning; }

private:
    std::set<uint32_t> m_glyphs;
    bool m_dirty = true;
    ImFont* m_font = nullptr;
    FontFile m_latinData, m_cjkData;
    bool m_loaded = false;
    std::vector<uint16_t> m_ranges; // ImWchar pairs, alive while the atlas is built
    std::string m_warning;
};

} // namespace engine::ui
