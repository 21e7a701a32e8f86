#include "controls/frmRawData.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/HandlerGuard.h"
#include "app/PaneScrolling.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "controls/RawDataDump.h"
#include "controls/RawValueInspector.h"
#include "controls/hxByteControl.h"
#include "engine/esfile.h"
#include "flagctl/FlagrowControl.h"
#include "model/esError.h"
#include "model/esSubRecords.h"
#include "platform/MessageBoxService.h"
#include "workspace/ShellWorkspace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace sorlent {

namespace {

/// The inspector's panel and the offset's back colour (&HFFE0D0).
const QColor PanelColour(101, 128, 176);
const QColor OffsetColour = BgrColour(0xFFE0D0);

/// Caption labels of the inspector, `lbl`(0) to `lbl`(7).
constexpr std::array<const char*, 8> Captions
    = { " Current Byte Value", " 2 Byte Short Integer", " 4 Byte Long Integer", " 4 Byte Single Float",
          " 8 Byte Double Float", " 4 Byte Bit Flags", " Zero Terminated String Value", " Byte Offset" };

QLabel* Caption(int index, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(Captions[static_cast<std::size_t>(index)]), parent);
    label->setObjectName(QStringLiteral("lbl%1").arg(index));
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

/// The caption `lbl`(`caption`) as screen readers read it.
QString SpokenCaption(int caption)
{
    return QString::fromLatin1(Captions[static_cast<std::size_t>(caption)]).trimmed();
}

/// Shows `value` in a value label and names the label for screen readers by its caption and its value, so
/// that both are read and a change of the value is announced (a change of the name is).
void ShowValue(QLabel& label, int caption, const QString& value)
{
    label.setText(value);
    label.setAccessibleName(SpokenCaption(caption) + QStringLiteral(": ") + value);
}

/// A value label: plain text (bytes from the file are never markup) on its own back colour, named for
/// screen readers by its caption until it shows a value.
QLabel* Value(const char* name, int caption, const QColor& back, bool framed, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(SpokenCaption(caption));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    if (framed)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wide enough for the longest double, and of one height whatever it shows, so the window never
    // changes its size as the cursor moves.
    const QFontMetrics metrics(label->font());
    label->setFixedSize(metrics.horizontalAdvance(QStringLiteral("-0.000000000000000E-000")) + Twips(120),
        metrics.height() + 2 * label->frameWidth() + Twips(30));
    return label;
}

QPushButton* Button(const char* name, const char* caption, QStyle::StandardPixmap picture, QWidget* parent)
{
    auto* button
        = new QPushButton(parent->style()->standardIcon(picture), QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the grid's cells; it never closes the window.
    button->setAutoDefault(false);
    button->setMinimumSize(Twips(3990), Twips(405));
    return button;
}

} // namespace

frmRawData::frmRawData(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , file_(state.Files->Item(state.DlgFileKey))
    , recordKey_(state.DlgRecordKey)
    , subrecordKey_(state.DlgSubrecordKey)
{
    setObjectName(QStringLiteral("frmRawData"));
    setWindowTitle(ShellText("Raw Data - " + recordKey_ + " / " + SubrecordLabel(subrecordKey_)));
    // A fixed window with a close box alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);

    LoadBytes();
    BuildControls();

    // The file it was given decides: a support file's bytes are only looked at.
    hxbRaw->SetAllowEdit(!file_->IsSupport);
    hxbRaw->SetByteArray(loaded_);
    hxbRaw->ToggleExpand();
    // The pane is as wide as the grid with its vertical bar, whatever the font; only height scrolls.
    picEdit->setFixedWidth(std::max(Twips(6075),
        hxbRaw->sizeHint().width() + 2 * picEdit->frameWidth()
            + picEdit->verticalScrollBar()->sizeHint().width()));

    connect(hxbRaw, &hxByteControl::ByteChanged, this,
        [this](int offset, std::uint8_t value) { RunHandler([&] { hxbRaw_ByteChanged(offset, value); }); });
    connect(hxbRaw, &hxByteControl::UndoAll, this, [this] { RunHandler([this] { hxbRaw_UndoAll(); }); });
    connect(hxbRaw, &hxByteControl::RowChange, this, &frmRawData::hxbRaw_RowChange);
    connect(hxbRaw, &hxByteControl::RowColChange, this, &frmRawData::ShowValuesAt);
    connect(cmdSaveRaw, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdSaveRaw_Click(); }); });
    // Escape and the close box close the window as OK does: the edits are in the data already.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    hxbRaw->setFocus();
}

frmRawData::~frmRawData() = default;

std::shared_ptr<esSubRecord> frmRawData::Subrecord() const
{
    const auto subrecords = file_->Record(recordKey_).SubRecords;
    if (!subrecords)
        throw esError(esErrorNumber::KeyNotFound, "The record " + recordKey_ + " has no subrecords");
    return subrecords->Item(subrecordKey_);
}

void frmRawData::LoadBytes()
{
    if (WholeRecord()) {
        // Packing releases the subrecords; the bytes are the record's body as it would be saved.
        file_->PackRecord(recordKey_, false);
        if (!file_->RecordView(recordKey_).Loaded)
            file_->LoadRecord(recordKey_);
        const tesRecord& record = file_->RecordView(recordKey_);
        // A record without subrecords holds a one-byte placeholder for its zero bytes.
        const auto size
            = std::min<std::size_t>(static_cast<std::size_t>(std::max(record.Size, 0)), record.Data.size());
        loaded_ = record.Data.Part(0, size);
    } else {
        if (file_->RecordView(recordKey_).Packed)
            file_->UnPackRecord(recordKey_, false);
        // A decoded subrecord is packed so that its bytes hold its fields as they are now.
        if (!Subrecord()->Packed())
            file_->PackSubRecord(recordKey_, subrecordKey_);
        loaded_ = Subrecord()->Data();
    }
    working_ = loaded_;
}

void frmRawData::BuildControls()
{
    hxbRaw = new hxByteControl;
    hxbRaw->setObjectName(QStringLiteral("hxbRaw"));

    // The pane scrolls the grid: a bar shows while the grid is larger than the pane.
    picEdit = new QScrollArea(this);
    picEdit->setObjectName(QStringLiteral("picEdit"));
    picEdit->setAccessibleName(QStringLiteral("Raw bytes"));
    picEdit->setWidgetResizable(false);
    picEdit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picEdit->setWidget(hxbRaw);
    picEdit->setFixedHeight(Twips(7050));

    Label7 = new QFrame(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setAutoFillBackground(true);
    QPalette panel = Label7->palette();
    panel.setColor(QPalette::Window, PanelColour);
    panel.setColor(QPalette::WindowText, Qt::white);
    Label7->setPalette(panel);

    for (int index = 0; index < static_cast<int>(lbl.size()); ++index)
        lbl[static_cast<std::size_t>(index)] = Caption(index, Label7);
    lblOffset = Value("lblOffset", 7, OffsetColour, true, Label7);
    QFont bold = lblOffset->font();
    bold.setBold(true);
    lblOffset->setFont(bold);
    lblByte = Value("lblByte", 0, Qt::white, true, Label7);
    lblShort = Value("lblShort", 1, Qt::white, true, Label7);
    lblLong = Value("lblLong", 2, Qt::white, true, Label7);
    lblSingle = Value("lblSingle", 3, Qt::white, true, Label7);
    lblDouble = Value("lblDouble", 4, Qt::white, true, Label7);
    // The string may run to a thousand characters without a blank: it wraps anywhere and scrolls inside.
    lblStr = new QPlainTextEdit(Label7);
    lblStr->setObjectName(QStringLiteral("lblStr"));
    lblStr->setAccessibleName(SpokenCaption(6));
    lblStr->setReadOnly(true);
    lblStr->setFrameStyle(QFrame::NoFrame);
    lblStr->setWordWrapMode(QTextOption::WrapAnywhere);
    lblStr->setFocusPolicy(Qt::ClickFocus);
    lblStr->setFixedHeight(Twips(3510));
    QPalette paper = lblStr->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    lblStr->setPalette(paper);

    // The flags only show the bytes at the cursor: the user's clicks and keys do not reach them.
    bfFlags = new FlagrowControl(Label7);
    bfFlags->setObjectName(QStringLiteral("bfFlags"));
    bfFlags->setAttribute(Qt::WA_TransparentForMouseEvents);
    bfFlags->setFocusPolicy(Qt::NoFocus);
    for (auto* box : bfFlags->findChildren<QCheckBox*>())
        box->setFocusPolicy(Qt::NoFocus);

    auto* values = new QGridLayout(Label7);
    values->setContentsMargins(Twips(45), Twips(45), Twips(45), Twips(45));
    values->setHorizontalSpacing(Twips(30));
    values->setVerticalSpacing(Twips(30));
    values->addWidget(lbl[7], 0, 0);
    values->addWidget(lblOffset, 0, 1);
    const std::array<QLabel*, 5> numbers = { lblByte, lblShort, lblLong, lblSingle, lblDouble };
    for (int row = 0; row < static_cast<int>(numbers.size()); ++row) {
        values->addWidget(lbl[static_cast<std::size_t>(row)], row + 1, 0);
        values->addWidget(numbers[static_cast<std::size_t>(row)], row + 1, 1);
    }
    values->addWidget(lbl[5], 6, 0, 1, 2);
    values->addWidget(bfFlags, 7, 0, 1, 2);
    values->addWidget(lbl[6], 8, 0, 1, 2);
    values->addWidget(lblStr, 9, 0, 1, 2);
    values->setRowStretch(9, 1);
    values->setColumnStretch(1, 1);

    cmdSaveRaw = Button("cmdSaveRaw", " Dump To Binary File", QStyle::SP_DialogSaveButton, this);
    cmdOK = Button("cmdOK", "OK ", QStyle::SP_DialogOkButton, this);

    auto* inspector = new QVBoxLayout;
    inspector->setSpacing(Twips(30));
    inspector->addWidget(Label7, 1);
    inspector->addWidget(cmdSaveRaw);
    inspector->addWidget(cmdOK);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(135), Twips(120), Twips(135));
    layout->setSpacing(Twips(135));
    layout->addWidget(picEdit);
    layout->addLayout(inspector);
    // A fixed window, sized to its content.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(hxbRaw, cmdSaveRaw);
    setTabOrder(cmdSaveRaw, cmdOK);
}

void frmRawData::hxbRaw_ByteChanged(int offset, std::uint8_t value)
{
    if (WholeRecord())
        file_->SetRecordByte(recordKey_, offset, value);
    else
        Subrecord()->SetByte(offset, value);
    working_.at(static_cast<std::size_t>(offset)) = value;
    // The edit must not be lost at close without the question to save it.
    file_->MarkChanged();
}

void frmRawData::hxbRaw_UndoAll()
{
    if (WholeRecord())
        file_->SetRecordBytes(recordKey_, loaded_);
    else
        Subrecord()->SetData(ByteBlock(loaded_));
    if (working_ != loaded_)
        file_->MarkChanged();
    working_ = loaded_;
}

void frmRawData::hxbRaw_RowChange(int position)
{
    // The grid is the pane's content: its coordinates are the content's.
    ScrollBandIntoView(*picEdit, position, hxbRaw->RowHeight());
}

void frmRawData::ShowValuesAt(int offset)
{
    const auto texts = InspectRawValues(working_, offset);
    if (!texts)
        return;
    ShowValue(*lblOffset, 7, texts->Offset);
    ShowValue(*lblByte, 0, texts->Byte);
    ShowValue(*lblShort, 1, texts->Short);
    ShowValue(*lblLong, 2, texts->Long);
    ShowValue(*lblSingle, 3, texts->Single);
    ShowValue(*lblDouble, 4, texts->Double);
    if (!texts->Flags.empty())
        (void)bfFlags->SetBytes(texts->Flags);
    lblStr->setPlainText(texts->String);
}

void frmRawData::cmdSaveRaw_Click()
{
    RawDumpOutcome outcome;
    {
        setEnabled(false);
        const auto enableAgain = qScopeGuard([this] { setEnabled(true); });
        outcome = DumpRawBytes(state_.ProgramFolder, file_->FileTitle, recordKey_, subrecordKey_, working_);
    }
    ShowMessage(outcome.Message, MsgButtons::OK, outcome.Written ? MsgIcon::Information : MsgIcon::Critical);
}

void ShowRawData(ApplicationState& state, const std::string& FileKey, const std::string& RecordKey,
    const std::string& SubrecordKey, QWidget* owner)
{
    state.DlgFileKey = FileKey;
    state.DlgRecordKey = RecordKey;
    state.DlgSubrecordKey = SubrecordKey;
    frmRawData dialog(state, owner);
    dialog.exec();
}

} // namespace sorlent
