/*
 * Keeps the process-wide current environment in one atomic pointer. setCurrent replaces it, and
 * clearCurrent empties it only while the given environment is still the one stored.
 */
#include "data/DataEnvironment.h"

#include <atomic>

namespace mirava {

namespace {
std::atomic<DataEnvironment*> g_currentEnvironment{nullptr};
}

DataEnvironment* DataEnvironment::current() {
    return g_currentEnvironment.load();
}

void DataEnvironment::setCurrent(DataEnvironment* environment) {
    g_currentEnvironment.store(environment);
}

void DataEnvironment::clearCurrent(const DataEnvironment* environment) {
    DataEnvironment* expected = const_cast<DataEnvironment*>(environment);
    // The compare-and-swap leaves the pointer alone when another environment has since been made
    // current.
    g_currentEnvironment.compare_exchange_strong(expected, nullptr);
}

} // namespace mirava
