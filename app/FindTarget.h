#pragma once

#include <string>

namespace sorlent {

/// The receiver of the Find dialog's presses: the editor window, which keeps the search position between
/// presses. The dialog does no searching of its own.
class FindTarget
{
public:
    virtual ~FindTarget() = default;

    /// Finds the next hit for the criteria from the kept position, selects it and returns when the step
    /// has ended, with or without a hit.
    virtual void FindCallback(const std::string& RecordType, const std::string& SubRecordType,
        const std::string& Text, bool MatchCase, bool WholePhrase, bool FindInFiles) = 0;
    /// Asks a running step to stop, without a hit, at its next check.
    virtual void FindCallbackCancel() = 0;
};

} // namespace sorlent
