#include "controls/RecordDialogParts.h"

#include "app/RecordTypeIcons.h"
#include "app/ShellText.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace sorlent {

namespace {

/// Where a list item keeps its type, as the exact bytes of the key.
constexpr int TypeRole = Qt::UserRole;

} // namespace

QGroupBox* MakeParentRecordFrame(
    QWidget* parent, const char* labelName, std::string_view recordType, std::string_view recordId)
{
    auto* frame = new QGroupBox(QStringLiteral("Parent Record"), parent);
    frame->setObjectName(QStringLiteral("Frame1"));

    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("picRecordType"));
    picture->setFixedSize(16, 16);
    if (const RecordTypeIcons& icons = RecordTypeIcons::Shared(); icons.Has(recordType))
        picture->setPixmap(icons.Icon(recordType).pixmap(16, 16));

    auto* label = new QLabel(ShellText(std::string(recordType) + " " + std::string(recordId)), frame);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* row = new QHBoxLayout(frame);
    row->addWidget(picture);
    row->addWidget(label, 1);
    return frame;
}

OkCancelRow MakeOkCancelRow(QDialog& dialog)
{
    OkCancelRow buttons;
    buttons.cmdOK = new QPushButton(QStringLiteral("OK"), &dialog);
    buttons.cmdOK->setObjectName(QStringLiteral("cmdOK"));
    buttons.cmdOK->setDefault(true);
    buttons.cmdCancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    buttons.cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(buttons.cmdCancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons.Row = new QHBoxLayout;
    buttons.Row->addStretch();
    buttons.Row->addWidget(buttons.cmdOK);
    buttons.Row->addWidget(buttons.cmdCancel);
    return buttons;
}

TypeChoiceList::TypeChoiceList(const char* name, QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Many types fit when they run in columns, top to bottom, as a list view shows them.
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Each item keeps its own size: with one size for all, the view takes the last item's, and a last type
    // without a picture would leave the others no room for their names.
    setSpacing(1);
    connect(this, &QListWidget::itemDoubleClicked, this, &TypeChoiceList::Chosen);
}

void TypeChoiceList::Fill(
    const std::vector<std::string>& types, const std::function<QIcon(const std::string&)>& picture)
{
    clear();
    for (const std::string& type : types) {
        auto* item = new QListWidgetItem(picture(type), ShellText(type), this);
        item->setData(TypeRole, KeyBytes(type));
    }
    if (count() > 0)
        setCurrentRow(0);
}

std::optional<std::string> TypeChoiceList::SelectedType() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return KeyText(selected.front()->data(TypeRole).toByteArray());
}

} // namespace sorlent
