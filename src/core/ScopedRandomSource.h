#pragma once

#include "core/IRandomSource.h"
#include "core/RandomHelper.h"

namespace turf {

// Installs a source for the lifetime of the guard and then puts back whatever was installed before.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(IRandomSource& source) : m_previous(RandomHelper::InstallSource(&source)) {}
    ~ScopedRandomSource() { RandomHelper::InstallSource(m_previous); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    IRandomSource* m_previous;
};

} // namespace turf
