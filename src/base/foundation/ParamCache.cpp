/*
 * Stores fetched parameter values by their composed key; lookups answer only while the cache is
 * enabled.
 */
#include "foundation/ParamCache.h"

namespace mirava {

bool ParamCache::lookup(const QString& key, QString& value) const {
    if (!m_enabled)
        return false;
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return false;
    value = *it;
    return true;
}

void ParamCache::add(const QString& key, const QString& value) {
    // The first value stored under a key is kept, so a later add does not refresh it; remove it
    // first to replace it.
    if (!m_values.contains(key))
        m_values.insert(key, value);
}

} // namespace mirava
