#include "data/DataEnvironment.h"

#include <atomic>

namespace mirava {

namespace {
std::atomic<DataEnvironment*> g_current{nullptr};
}

DataEnvironment* DataEnvironment::current() {
    return g_current.load();
}

void DataEnvironment::setCurrent(DataEnvironment* environment) {
    g_current.store(environment);
}

void DataEnvironment::clearCurrent(const DataEnvironment* environment) {
    DataEnvironment* expected = const_cast<DataEnvironment*>(environment);
    g_current.compare_exchange_strong(expected, nullptr);
}

} // namespace mirava
