#include "engine/core/prefs.hpp"

#include "engine/core/json_util.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace engine {

using jsonutil::Json;

// File layout:
//   { "version": 1, "ints": { "LevelNumber": 3 }, "texts": { "isFirstPlay": "false" } }

Prefs::Prefs(std::string file) : m_file(file.empty() ? defaultFile() : std::move(file)) {
    load();
}

std::string Prefs::defaultFile() {
    std::string base = jsonutil::xdgDir("XDG_DATA_HOME", ".local/share");
    if (base.empty()) base = ".";
    return base + "/vellaria/prefs.json";
}

int Prefs::getInt(const std::string& key) const {
    auto it = m_ints.find(key);
    return it == m_ints.end() ? 0 : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
    auto t = m_texts.find(key);
    if (t != m_texts.end()) {
        m_texts.erase(t);
        m_dirty = true;
    }
    auto [it, added] = m_ints.try_emplace(key, value);
    if (added || it->second != value) {
        it->second = value;
        m_dirty = true;
    }
}

std::string Prefs::getString(const std::string& key) const {
    auto it = m_texts.find(key);
    return it == m_texts.end() ? std::string() : it->second;
}

void Prefs::setString(const std::string& key, const std::string& value) {
    auto i = m_ints.find(key);
    if (i != m_ints.end()) {
        m_ints.erase(i);
        m_dirty = true;
    }
    auto [it, added] = m_texts.try_emplace(key, value);
    if (added || it->second != value) {
        it->second = value;
        m_dirty = true;
    }
}

bool Prefs::hasKey(const std::string& key) const {
    return m_ints.count(key) || m_texts.count(key);
}

void Prefs::save() {
    if (m_blocked) {
        m_dirty = false;
        return;
    }
    // Written in a fixed order, version first, so the file reads well.
    nlohmann::ordered_json doc;
    doc["version"] = 1;
    doc["ints"] = nlohmann::ordered_json::object();
    doc["texts"] = nlohmann::ordered_json::object();
    for (auto& [k, v] : m_ints)
        doc["ints"][k] = v;
    for (auto& [k, v] : m_texts)
        doc["texts"][k] = v;
    std::string text = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::string err;
    if (jsonutil::writeFileAtomic(m_file, text, err)) {
        m_dirty = false;
        m_saveError.clear();
        return;
    }
    // Stay dirty so the next frame tries again; say so once per distinct fault.
    if (err != m_saveError) {
        m_saveError = err;
        std::fprintf(stderr, "vellaria: warning: cannot save the store %s: %s\n", m_file.c_str(),
                     err.c_str());
    }
}

void Prefs::setAside(const std::string& fault) {
    m_ints.clear();
    m_texts.clear();
    std::string kept;
    struct stat st {};
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = m_file + ".corrupt-" + std::to_string(n);
        if (::lstat(candidate.c_str(), &st) != 0) {
            kept = candidate;
            break;
        }
    }
    if (!kept.empty() && std::rename(m_file.c_str(), kept.c_str()) == 0) {
        m_warning =
            "the store " + m_file + " " + fault + "; kept it as " + kept + " and started with an empty store";
    } else {
        m_blocked = true;
        m_warning = "the store " + m_file + " " + fault + "; could not move it aside (" +
                    std::strerror(errno) + "), so it is left untouched and nothing will be saved in this run";
    }
    // The runtime puts loadWarning() in the debug log, which prints it.
}

void Prefs::load() {
    m_ints.clear();
    m_texts.clear();
    m_warning.clear();
    m_dirty = false;
    std::string text, err;
    if (!jsonutil::readFile(m_file, text, err)) {
        struct stat st {};
        if (::lstat(m_file.c_str(), &st) != 0) {
            // Nothing there to keep: a fresh installation, or a folder on the way is missing.
            if (errno != ENOENT)
                m_warning =
                    "the store " + m_file + " cannot be read (" + err + "); starting with an empty store";
            return;
        }
        setAside("cannot be read (" + err + ")");
        return;
    }
    Json doc;
    if (!jsonutil::parse(text, doc, err)) {
        setAside("does not parse (" + err + ")");
        return;
    }
    if (!doc.is_object()) {
        setAside("is not a store file (/: expected an object, got " + std::string(jsonutil::typeName(doc)) +
                 ")");
        return;
    }
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
    for (auto& [key, value] : doc.items()) {
        const std::string place = jsonutil::child("", key);
        if (key == "version") {
            if (value != 1) {
                setAside("has an unknown version (" + place + ": " + jsonutil::brief(value) + ")");
                return;
            }
        } else if (key == "ints" || key == "texts") {
            if (!value.is_object()) {
                setAside("is damaged (" + place + ": expected an object, got " + jsonutil::typeName(value) +
                         ")");
                return;
            }
            for (auto& [k, v] : value.items()) {
                const std::string at = jsonutil::child(place, k);
                if (key == "ints") {
                    bool whole = v.is_number_integer() || v.is_number_unsigned();
                    long long n = whole ? v.get<long long>() : 0;
                    if (!whole || n < INT_MIN || n > INT_MAX ||
                        (v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX)) {
                        setAside("is damaged (" + at + ": expected a whole number, got " +
                                 jsonutil::brief(v) + ")");
                        return;
                    }
                    ints[k] = static_cast<int>(n);
                } else {
                    if (!v.is_string()) {
                        setAside("is damaged (" + at + ": expected a text, got " + jsonutil::brief(v) + ")");
                        return;
                    }
                    texts[k] = v.get<std::string>();
                }
            }
        } else {
            setAside("is damaged (" + place + ": unknown entry)");
            return;
        }
    }
    m_ints = std::move(ints);
    m_texts = std::move(texts);
}

} // namespace engine
