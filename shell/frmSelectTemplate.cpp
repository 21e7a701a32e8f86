/*
 * Offers the template files found in the program folder's Templates subfolder as an icon list and
 * reports the chosen file's name through `state.DlgFileKey`. The constructor clears that key, the
 * list is filled on the first show, and OK (or a double-click) stores the selected entry's name
 * and accepts. `ShowSelectTemplate` runs the dialog modally and returns the key, which stays empty
 * unless a template was accepted.
 */
#include "shell/frmSelectTemplate.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "app/ThemeIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace sorlent {

namespace {

/// The template's file name is kept in the entry as its exact bytes.
constexpr int FileKeyRole = Qt::UserRole;
/// A name shows without its last four characters, its extension (".EST").
constexpr std::size_t ExtensionLength = 4;

// With the error_code overload, a missing or unreadable folder gives an empty loop instead of an
// exception, so the list is simply empty.
std::vector<std::string> TemplateFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        // Entries whose type cannot be read count as not regular and are skipped.
        if (entry.is_regular_file(ignored))
            names.push_back(entry.path().filename().string());
    }
    // Sorts by the shown text, ignoring case, so "apple.EST" comes before "Banana.EST" in the
    // list.
    std::sort(names.begin(), names.end(), [](const std::string& left, const std::string& right) {
        return ShellText(left).compare(ShellText(right), Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace

frmSelectTemplate::frmSelectTemplate(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
{
    setObjectName(QStringLiteral("frmSelectTemplate"));
    setWindowTitle(QStringLiteral("Select Template for New File"));

    auto* label = new QLabel(QStringLiteral("Select a template:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    lstTemplate = new QListWidget(this);
    lstTemplate->setObjectName(QStringLiteral("lstTemplate"));
    lstTemplate->setViewMode(QListView::IconMode);
    lstTemplate->setIconSize(QSize(32, 32));
    lstTemplate->setGridSize(QSize(120, 72));
    lstTemplate->setResizeMode(QListView::Adjust);
    lstTemplate->setMovement(QListView::Static);
    lstTemplate->setWordWrap(true);
    label->setBuddy(lstTemplate);
    // A list is not named by its label's buddy for screen readers.
    lstTemplate->setAccessibleName(QStringLiteral("Templates"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lstTemplate);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });
    // Escape rejects the dialog as Cancel does; DlgFileKey then stays empty.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstTemplate, &QListWidget::itemDoubleClicked, this,
        [this] { RunHandler([this] { cmdOK_Click(); }); });

    // Clearing here means a cancelled or closed dialog leaves no key from an earlier choice for
    // `ShowSelectTemplate` to return.
    state_.DlgFileKey.clear();
}

void frmSelectTemplate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // `showEvent` runs on every show; the flag keeps a second show from adding each template
    // again.
    if (!filled_) {
        filled_ = true;
        FillTemplateList();
    }
}

void frmSelectTemplate::FillTemplateList()
{
    const QIcon picture = ThemeIcon("text-x-generic-template", QStyle::SP_FileIcon);
    for (const std::string& name : TemplateFiles(state_.ProgramFolder / "Templates")) {
        // Cuts the last four characters whatever they are, so "Letter.EST" shows "Letter", and a
        // name of four characters or fewer shows an empty caption.
        const std::string shown
            = name.size() > ExtensionLength ? name.substr(0, name.size() - ExtensionLength) : "";
        auto* item = new QListWidgetItem(picture, ShellText(shown), lstTemplate);
        item->setData(FileKeyRole, KeyBytes(name));
        item->setToolTip(ShellText(name));
    }
    // The first template stands selected, so that Enter takes it at once.
    if (lstTemplate->count() > 0)
        lstTemplate->setCurrentRow(0);
}

void frmSelectTemplate::cmdOK_Click()
{
    const QListWidgetItem* item = lstTemplate->currentItem();
    // With no template listed or none selected, OK does nothing and the dialog stays open.
    if (!item || !item->isSelected())
        return;
    state_.DlgFileKey = KeyText(item->data(FileKeyRole).toByteArray());
    accept();
}

std::string ShowSelectTemplate(ApplicationState& state, QWidget* owner)
{
    // The dialog lives on the stack; `exec` blocks until it is accepted or rejected.
    frmSelectTemplate dialog(state, owner);
    dialog.exec();
    return state.DlgFileKey;
}

} // namespace sorlent
