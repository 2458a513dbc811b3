/*
 * Collects the characters the interface shows and builds an ImGui font atlas for them. Text goes
 * through addText, which decodes it and marks the atlas dirty when a character is new; build then
 * turns the sorted set into ranges, rasterises the font files with them and clears the mark. The
 * files are mapped on the first build and stay mapped for later ones, so changing latinFile or
 * cjkFile after that has no effect.
 */
#include "engine/ui/font_atlas.hpp"

#include <fcntl.h>
#include <imgui.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VELLARIA_FONT_LATIN
#define VELLARIA_FONT_LATIN "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif
#ifndef VELLARIA_FONT_CJK
#define VELLARIA_FONT_CJK "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace engine::ui {

// build hands m_ranges to ImGui through a cast, which needs ImWchar to be 16 bits wide.
static_assert(sizeof(ImWchar) == sizeof(uint16_t), "glyph ranges are kept as 16-bit pairs");

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, 0 for a stray continuation byte. E4 BD A0 has c >> 4 ==
        // 14, so three bytes, and cp goes 0x4, 0x13D, 0x4F60.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // One byte is skipped, not len, so a valid character right after a broken sequence is
            // still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

FontAtlas::FontAtlas() : latinFile(VELLARIA_FONT_LATIN), cjkFile(VELLARIA_FONT_CJK) {
    for (uint32_t c = 0x20; c < 0x7F; ++c)
        m_glyphs.insert(c);
    for (uint32_t c = 0xA0; c <= 0xFF; ++c)
        m_glyphs.insert(c);
    for (uint32_t c : {0x2026u, 0x2022u, 0x00D7u, 0xFFFDu})
        m_glyphs.insert(c);
}

bool FontAtlas::addText(const std::string& text) {
    bool added = false;
    for (unsigned char c : text)
        if (c >= 0x80) {
            added = true;
            break;
        }
    if (!added) return false; // plain ASCII is always in the atlas
    // From here the flag means a glyph new to the set, no longer a non-ASCII byte.
    added = false;
    for (uint32_t cp : decodeUtf8(text)) {
        if (cp < 0x20 || cp > 0xFFFF) continue; // control characters; beyond the 16-bit glyph range
        if (m_glyphs.insert(cp).second) added = true;
    }
    if (added) m_dirty = true;
    return added;
}

FontFile::~FontFile() {
    if (m_data) ::munmap(m_data, m_size);
}

bool FontFile::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* p = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        // Private and writable, as the builder takes a non-const pointer: a page it wrote to
        // (it does not) would be the process's own copy, never the file's.
        p = ::mmap(nullptr, size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ::close(fd);
    // Closing the descriptor does not end the mapping, which lasts until the destructor unmaps it.
    if (p == MAP_FAILED) return false;
    m_data = p;
    m_size = size_t(st.st_size);
    return true;
}

ImFont* FontAtlas::build(ImFontAtlas& atlas) {
    if (!m_loaded) {
        m_loaded = true;
        m_warning.clear();
        if (!m_latinData.open(latinFile)) m_warning += "ui: cannot read font " + latinFile + "; ";
        if (!m_cjkData.open(cjkFile)) m_warning += "ui: cannot read font " + cjkFile + "; ";
    }
    // Consecutive codepoints make one range: [first, last] pairs, zero-terminated.
    m_ranges.clear();
    // The set is sorted, so one pass finds the runs. The starting set gives 20-7E, A0-FF, 2022,
    // 2026 and FFFD, the last three as pairs with equal ends.
    for (auto it = m_glyphs.begin(); it != m_glyphs.end();) {
        uint32_t first = *it, last = *it;
        for (++it; it != m_glyphs.end() && *it == last + 1; ++it)
            last = *it;
        m_ranges.push_back(static_cast<uint16_t>(first));
        m_ranges.push_back(static_cast<uint16_t>(last));
    }
    m_ranges.push_back(0);
    const ImWchar* ranges = reinterpret_cast<const ImWchar*>(m_ranges.data());

    atlas.Clear();
    ImFontConfig cfg;
    // The bytes belong to the mapped FontFile; ImGui would otherwise free them itself.
    cfg.FontDataOwnedByAtlas = false;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    m_font = nullptr;
    if (!m_latinData.empty())
        m_font = atlas.AddFontFromMemoryTTF(m_latinData.data(), static_cast<int>(m_latinData.size()),
                                            kBaseSize, &cfg, ranges);
    if (!m_cjkData.empty()) {
        ImFontConfig merge = cfg;
        // Merging adds to the font before it, so it is used only when the Latin font was added;
        // otherwise the CJK file becomes the font itself.
        merge.MergeMode = m_font != nullptr;
        ImFont* f = atlas.AddFontFromMemoryTTF(m_cjkData.data(), static_cast<int>(m_cjkData.size()),
                                               kBaseSize, &merge, ranges);
        if (!m_font) m_font = f;
    }
    if (!m_font) {
        ImFontConfig def;
        def.SizePixels = kBaseSize;
        m_font = atlas.AddFontDefault(&def);
    }
    atlas.Build();
    m_dirty = false;
    return m_font;
}

} // namespace engine::ui
