#pragma once

#include "core/Language.h"
#include "core/SaveFileAccess.h"
#include "core/Statistic.h"
#include "core/TextWrapper.h"
#include "core/TypeCategory.h"

#include <optional>
#include <string>
#include <vector>

namespace turf {

// A kind of job (authored): a robbery, a convoy escort, a drug sale... Shared by every mission that
// has it. Its display name has the identifier "MP Type " + Name().
class MissionType {
public:
    // No name, category None, no statistics, no descriptions (as the save reader builds it).
    MissionType() = default;
    MissionType(std::string name, TypeCategory category, std::vector<Statistic> stats,
                std::vector<TextWrapper> descriptions);

    const std::string& Name() const { return _name; }
    TypeCategory Category() const { return _category; }
    // The statistics the type involves, in authored order.
    const std::vector<Statistic>& RequiredStats() const { return _requiredStats; }
    // The description variants as tables, built on first read and kept.
    const std::vector<LanguageTexts>& Descriptions() const;
    const std::vector<TextWrapper>& DescriptionsWrapper() const { return _descriptionsWrapper; }
    // "MP Type " followed by the name: the identifier of the type's display name.
    std::string TextID() const;

    // Appends `stat` unless it is already there.
    void AddRequiredStat(Statistic stat);
    // Removes the first occurrence of `stat`, if any.
    void RemoveRequiredStat(Statistic stat);

    // The type's working weight during one generation run; not authored, not stored.
    double Probability = 0.0;

private:
    friend struct SaveFileAccess;

    std::string _name;
    TypeCategory _category = TypeCategory::None;
    std::vector<Statistic> _requiredStats;
    std::vector<TextWrapper> _descriptionsWrapper;
    mutable std::optional<std::vector<LanguageTexts>> _descriptions;
};

} // namespace turf
