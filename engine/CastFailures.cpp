#include "engine/CastFailures.h"

#include "engine/modCast.h"
#include "platform/MessageBoxService.h"

#include <utility>

namespace sorlent {

namespace {

thread_local CastPlace currentPlace;
thread_local CastFailureBatch* activeBatch = nullptr;

} // namespace

std::string CastPlace::Describe() const
{
    std::string text;
    if (!RecordKey.empty()) {
        text += "record " + std::string(RecordKey);
        if (!RecordID.empty())
            text += " ('" + std::string(RecordID) + "')";
    }
    if (!SubrecordType.empty() || SubrecordOffset >= 0) {
        text += text.empty() ? "subrecord" : ", subrecord";
        if (SubrecordNumber > 0)
            text += " " + std::to_string(SubrecordNumber);
        if (!SubrecordType.empty())
            text += " " + std::string(SubrecordType);
        if (SubrecordOffset >= 0)
            text += " at byte " + std::to_string(SubrecordOffset) + " of the record";
    }
    if (!FieldName.empty()) {
        text += (text.empty() ? "field " : ", field ") + std::string(FieldName);
        if (FieldOffset >= 0)
            text += " at byte " + std::to_string(FieldOffset) + " of the subrecord";
    }
    return text;
}

CastPlaceScope::CastPlaceScope(Record record)
    : previous_(currentPlace)
{
    currentPlace = CastPlace {};
    currentPlace.RecordKey = record.Key;
    currentPlace.RecordID = record.ID;
}

CastPlaceScope::CastPlaceScope(Subrecord subrecord)
    : previous_(currentPlace)
{
    currentPlace.SubrecordType = subrecord.Type;
    currentPlace.SubrecordNumber = subrecord.Number;
    currentPlace.SubrecordOffset = subrecord.Offset;
    currentPlace.FieldName = {};
    currentPlace.FieldOffset = -1;
}

CastPlaceScope::CastPlaceScope(Field field)
    : previous_(currentPlace)
{
    currentPlace.FieldName = field.Name;
    currentPlace.FieldOffset = field.Offset;
}

CastPlaceScope::~CastPlaceScope()
{
    currentPlace = previous_;
}

const CastPlace& CastPlaceScope::Current() noexcept
{
    return currentPlace;
}

void ReportCastFailure()
{
    if (activeBatch)
        activeBatch->Note();
    else
        ShowMessage(CastFailureMessage);
}

CastFailureBatch::CastFailureBatch(std::string_view fileName, bool& reported, PlaceCounter countPlaces)
    : fileName_(fileName)
    , reported_(reported)
    , countPlaces_(std::move(countPlaces))
    , outer_(activeBatch)
{
    // A batch of the same file inside one already open adds to it; a batch of another file (a copy
    // between files) collects on its own.
    joined_ = outer_ && &outer_->reported_ == &reported_;
    if (!joined_)
        activeBatch = this;
}

CastFailureBatch::~CastFailureBatch()
{
    if (joined_)
        return;
    activeBatch = outer_;
    if (count_ == 0 || reported_)
        return;
    reported_ = true;
    try {
        // The places are counted over the whole file; the batch's own count stands when the failures lay
        // outside the fields (a record's own bytes).
        const std::int64_t places = countPlaces_ ? countPlaces_() : 0;
        ShowMessage(CastFailureBatchText(fileName_, firstPlace_, places > 0 ? places : count_));
    } catch (...) {
        // A message that cannot be shown is no reason to end the program while the operation unwinds.
    }
}

void CastFailureBatch::Note()
{
    if (count_++ == 0)
        firstPlace_ = currentPlace.Describe();
}

std::string CastFailureBatchText(std::string_view fileName, std::string_view firstPlace, std::int64_t count)
{
    std::string text(CastFailureMessage);
    text += "\n\nFile: " + std::string(fileName);
    if (!firstPlace.empty())
        text += "\nFirst at: " + std::string(firstPlace);
    if (count > 1)
        text += "\n" + std::to_string(count - 1) + (count == 2 ? " more failure" : " more failures")
            + " in this file.";
    return text;
}

} // namespace sorlent
