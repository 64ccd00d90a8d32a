#pragma once
// Named things made at start-up (sound clips, textures) and shared by every scene of the process,
// on the main thread. Adding one replaces the one of the same name; asking for a name that was
// never added gives null.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

template <class T> class NamedLibrary {
public:
    using Ref = std::shared_ptr<const T>;

    void Add(Ref item) {
        if (item) m_items[item->name] = std::move(item);
    }
    Ref Get(const std::string& name) const {
        auto it = m_items.find(name);
        return it == m_items.end() ? nullptr : it->second;
    }
    // In name order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        out.reserve(m_items.size());
        for (const auto& [name, _] : m_items)
            out.push_back(name);
        return out;
    }
    void Clear() { m_items.clear(); }

private:
    std::map<std::string, Ref> m_items;
};

} // namespace eng
