/*
 * Keeps the metafile's live graphics objects in an ordered map by index, capped at kMaxObjects
 * entries. put stores at a given index and replaces an existing entry in place; add takes the
 * lowest index freed by remove, else the next counter value; find returns null for unknown
 * indices.
 */
#include "draw/metafile/gdi_objects.h"

#include "draw/metafile/limits.h"

bool ObjectTable::put(std::uint32_t index, GdiObject object)
{
    auto it = m_objects.find(index);
    if (it != m_objects.end()) {
        it->second = std::move(object);
        return true;
    }
    // Replacing never grows the table, so the cap applies only to new indices.
    if (m_objects.size() >= std::size_t(metafile_limits::kMaxObjects))
        return false;
    m_objects.emplace(index, std::move(object));
    return true;
}

bool ObjectTable::add(GdiObject object)
{
    if (m_objects.size() >= std::size_t(metafile_limits::kMaxObjects))
        return false;
    std::uint32_t index;
    if (!m_free.empty()) {
        index = *m_free.begin();
        m_free.erase(m_free.begin());
    } else {
        index = m_next++;
    }
    m_objects.emplace(index, std::move(object));
    return true;
}

const GdiObject *ObjectTable::find(std::uint32_t index) const
{
    const auto it = m_objects.find(index);
    return it == m_objects.end() ? nullptr : &it->second;
}

GdiObject *ObjectTable::find(std::uint32_t index)
{
    const auto it = m_objects.find(index);
    return it == m_objects.end() ? nullptr : &it->second;
}

void ObjectTable::remove(std::uint32_t index)
{
    // An index at or above the counter is not marked free, since add reaches it by counting.
    if (m_objects.erase(index) && index < m_next)
        m_free.insert(index);
}
