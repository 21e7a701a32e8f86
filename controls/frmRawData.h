#pragma once

#include "model/Bytes.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace sorlent {

class ApplicationState;
class FlagrowControl;
class esSubRecord;
class esfile;
class hxByteControl;

/// The window "Raw Data": the bytes of the subrecord DlgSubrecordKey of the record DlgRecordKey of the
/// open file DlgFileKey, or of the record's whole body ("ALL") when DlgSubrecordKey is empty, in the byte
/// grid `hxbRaw`, with the values read at the grid's cursor beside it. A subrecord's bytes are its Data
/// (packed first, so that they hold its current fields); a record's are its subrecords packed one after
/// the other with their type and size, without the record header.
///
/// Every byte typed is written into the subrecord or record at once and marks the file changed; the grid's
/// undo writes the bytes back as they were loaded. There is no cancel: OK, Escape and the close box only
/// close. A support file's bytes are shown read-only. The bytes, as edited, can be dumped to
/// "Dumps/<FileTitle>.<record key>.<subrecord key or ALL>.bin".
class frmRawData final : public QDialog
{
    Q_OBJECT

public:
    /// Reads the bytes; a file, record or subrecord key that names nothing, or a damaged record, raises
    /// esError. A subrecord's record is left unpacked, a whole record packed.
    explicit frmRawData(ApplicationState& state, QWidget* owner = nullptr);
    ~frmRawData() override;

    /// The bytes with the edits made so far: what the inspector reads and the dump writes.
    [[nodiscard]] const Bytes& WorkingBytes() const noexcept { return working_; }

    /// The grid stored `value` at `offset`: the subrecord or record gets it too.
    void hxbRaw_ByteChanged(int offset, std::uint8_t value);
    /// The grid went back to the loaded bytes: so do the subrecord or record.
    void hxbRaw_UndoAll();
    /// The cursor's row starts at `position` (the grid's own coordinates): the pane scrolls that row into
    /// view.
    void hxbRaw_RowChange(int position);
    /// Shows the values at `offset` of the working bytes; a negative offset changes nothing.
    void ShowValuesAt(int offset);
    /// " Dump To Binary File": writes the working bytes and tells the user where, or why not.
    void cmdSaveRaw_Click();

private:
    void LoadBytes();
    /// The subrecord shown, looked up again in the record.
    [[nodiscard]] std::shared_ptr<esSubRecord> Subrecord() const;
    [[nodiscard]] bool WholeRecord() const noexcept { return subrecordKey_.empty(); }
    void BuildControls();

    ApplicationState& state_;
    std::shared_ptr<esfile> file_;
    std::string recordKey_;
    std::string subrecordKey_;
    /// The bytes as loaded (for undo) and as edited.
    Bytes loaded_;
    Bytes working_;

    QScrollArea* picEdit = nullptr;
    hxByteControl* hxbRaw = nullptr;
    QFrame* Label7 = nullptr; ///< the coloured panel behind the values
    std::array<QLabel*, 8> lbl {};
    QLabel* lblOffset = nullptr;
    QLabel* lblByte = nullptr;
    QLabel* lblShort = nullptr;
    QLabel* lblLong = nullptr;
    QLabel* lblSingle = nullptr;
    QLabel* lblDouble = nullptr;
    FlagrowControl* bfFlags = nullptr;
    QPlainTextEdit* lblStr = nullptr;
    QPushButton* cmdSaveRaw = nullptr;
    QPushButton* cmdOK = nullptr;
};

/// Shows the raw data window over `owner` for the subrecord `SubrecordKey` of the record `RecordKey` of the
/// open file `FileKey`, or for the whole record when `SubrecordKey` is empty, and returns when it has
/// closed. The keys are left in DlgFileKey, DlgRecordKey and DlgSubrecordKey. A key that names nothing,
/// or a damaged record, raises esError before the window shows.
void ShowRawData(ApplicationState& state, const std::string& FileKey, const std::string& RecordKey,
    const std::string& SubrecordKey, QWidget* owner);

} // namespace sorlent
