/*
 * Implements the parent-record picker. ShowParentLookup reads the record's present parent and the
 * format template's FollowsParent instruction for its record type; without that instruction it
 * returns the present parent and shows nothing. Otherwise it stores in ApplicationState the file
 * key, the present parent, the instruction's Value1 (used as both the category key and the picture
 * key) and Value2 (the caption tail), then runs the dialog. The dialog lists each record of that
 * category and selects the present parent. OK writes the chosen key into DlgRecordKey, so the
 * returned key is still the present parent when the dialog is left any other way.
 */
#include "controls/frmParentLookup.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/RecordTypeIcons.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "config/TemplateVocabulary.h"
#include "controls/DialogButton.h"
#include "controls/OwnerWindow.h"
#include "engine/esfile.h"
#include "platform/StatusTextCallback.h"
#include "workspace/ShellWorkspace.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace sorlent {

namespace {

// The window title is this prefix followed by DlgParentCaption.
constexpr std::string_view CaptionPrefix = "Select Parent ";

// Sizes in twips: the dialog's client area.
constexpr int ClientWidth = 6180;
constexpr int ClientHeight = 6495;

/// The item data role that holds an item's record key.
constexpr int RecordKeyRole = Qt::UserRole;

} // namespace

frmParentLookup::frmParentLookup(ApplicationState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmParentLookup"));

    lstParentRecords = new QListWidget(this);
    lstParentRecords->setObjectName(QStringLiteral("lstParentRecords"));
    lstParentRecords->setAccessibleName(QStringLiteral("Parent records"));
    lstParentRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform item sizes let the list lay out long categories without measuring each item.
    lstParentRecords->setUniformItemSizes(true);

    cmdOK = DialogButton("cmdOK", QStringLiteral("OK "), this);
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdOK->setDefault(true);
    cmdCancel = DialogButton("cmdCancel", QStringLiteral("&Cancel"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstParentRecords, 1);
    layout->addLayout(buttons);
    setFixedSize(Twips(ClientWidth), Twips(ClientHeight));

    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });
    // Cancel, Escape and the close box reject the dialog, which leaves DlgRecordKey as it was.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstParentRecords, &QListWidget::itemDoubleClicked, this,
        [this] { RunHandler([this] { cmdOK_Click(); }); });

    Form_Load();
}

void frmParentLookup::Form_Load()
{
    // Read from the state, so DlgParentCaption must be set before the dialog is constructed.
    setWindowTitle(ShellText(std::string(CaptionPrefix) + state_.DlgParentCaption));
    ListParentRecords();
}

void frmParentLookup::ListParentRecords()
{
    const auto& icons = RecordTypeIcons::Shared();
    // One picture for all items: the type's picture if RecordTypeIcons has one, otherwise an empty
    // icon.
    const QIcon picture = icons.Has(state_.DlgExtraText) ? icons.Icon(state_.DlgExtraText) : QIcon();
    const auto file = state_.Files->Item(state_.DlgFileKey);
    const auto category = file->esRecArrayCatIndex->Item(state_.DlgExtraText);
    // An unknown category leaves the list empty, so OK does nothing and only Cancel or the close
    // box leave.
    if (!category)
        return;
    for (const auto& entry : *category->esRecArrayCatEntries) {
        const tesRecord& record = file->RecordView(entry->Key);
        // Each item shows the record key and the record's ID joined by one space.
        auto* item = new QListWidgetItem(picture, ShellText(entry->Key + " " + record.ID), lstParentRecords);
        // The key is stored separately, so OK reads it back exactly instead of parsing the shown
        // text.
        item->setData(RecordKeyRole, KeyBytes(entry->Key));
        // A present parent not in the list leaves nothing selected.
        if (entry->Key == state_.DlgRecordKey) {
            lstParentRecords->setCurrentItem(item);
            lstParentRecords->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        }
    }
}

void frmParentLookup::cmdOK_Click()
{
    // Single selection means at most one item, so front is the choice.
    const auto selected = lstParentRecords->selectedItems();
    if (selected.isEmpty())
        return;
    state_.DlgRecordKey = KeyText(selected.front()->data(RecordKeyRole).toByteArray());
    accept();
}

std::string ShowParentLookup(
    ApplicationState& state, const std::string& FileKey, const std::string& RecordKey, QWidget* owner)
{
    const auto file = state.Files->Item(FileKey);
    const tesRecord& record = file->RecordView(RecordKey);
    std::string presentParent = record.ParentRecord.str();
    const auto followsParent
        = state.FormatTemplate->FindInstr(record.RecordType, RecordTypeEntry::FollowsParent);
    // Without the instruction no Dlg field is touched and no dialog is shown.
    if (!followsParent)
        return presentParent;

    state.DlgFileKey = FileKey;
    state.DlgRecordKey = std::move(presentParent);
    state.DlgExtraText = followsParent->Value1();
    state.DlgParentCaption = followsParent->Value2();
    {
        frmParentLookup dialog(state, owner);
        dialog.exec();
    }
    if (auto* statusText = OwnerWindowAs<StatusTextCallback>(owner))
        IgnoringFailure([statusText] { statusText->SetStatusText(); });
    return state.DlgRecordKey;
}

} // namespace sorlent
