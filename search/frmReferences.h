#pragma once

#include "app/DialogRunGuard.h"

#include <QDialog>

#include <memory>
#include <string>
#include <string_view>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QToolBar;
class QTreeView;

namespace sorlent {

class ApplicationState;
class EditorPage;
class ReferenceBrowserHost;
class esfile;
struct ReferenceListing;

/// The reference browser: for one record of an open file, the records its fields refer to ("Ancestors")
/// and the fields of the file's records that refer to it ("Descendants"), grouped in the grid `sggRef`.
/// "Go to reference" (or a double click on a row) opens a row's record in the editor window, the
/// referring subrecord selected for a descendant; the window's Back and Forward step through the editor
/// window's history. With "Show references for new entry after browse" checked every such step lists the
/// references of the record reached.
///
/// The one modeless window of the program, owned by the main window. From its load to its closing the
/// editor window's tree follows only the browser (`EditorPage::HoldNavigation`) and the main window's
/// file buttons, its menus "&File", "&Edit" and "&Insert" and its tool bars "tbClipboard", "tbFile" and
/// "tbNav" are held (`ReferenceBrowserHost::HoldCommands`); closing (OK, Esc, the close box) frees them.
/// The browsed record is named by the state's DlgFileKey (its file), DlgRecordKey (its ID) and DlgExtraText
/// (its type), which the browser rewrites before each new listing.
///
/// A listing yields to the event loop through the main window's progress display: a Back or Forward asked
/// for meanwhile is refused, and a close waits for the listing to end (which it then does early).
class frmReferences final : public QDialog
{
    Q_OBJECT

public:
    /// The grid's columns, the ones shown first.
    enum Column
    {
        colRecordTypePic, ///< "Icon": the record type's picture; its position in the type list as user data
        colRecordType,
        colRecordID,
        colSubRecordType,
        colProperty,
        colRecordKey, ///< hidden
        colType, ///< hidden: "Ancestors" or "Descendants", the group of the row
        colSubrecordKey, ///< hidden
        ColumnCount
    };

    /// The window with its controls and its grid set up, not loaded yet. `host` is the main window.
    frmReferences(
        ApplicationState& state, std::shared_ptr<ReferenceBrowserHost> host, QWidget* owner = nullptr);
    ~frmReferences() override;

    /// The load: holds the editor window and the main window's commands, lists the references of the
    /// record the dialog arguments name and sets the navigation buttons. A failure is reported; the window
    /// can be closed all the same.
    void Form_Load();
    /// Closing ran: the window is going and must not be shown again.
    [[nodiscard]] bool Unloaded() const noexcept { return unloaded_; }
    /// A close was asked for while a listing runs; the window closes when the listing has returned.
    [[nodiscard]] bool Closing() const noexcept { return guard_.ClosePending(); }

    /// Closes the window, unless a listing runs: then the listing stops early and the window closes when
    /// it has returned. Closing frees the editor window and the main window's commands, and deletes the
    /// window.
    void done(int result) override;

    /// The position (1-based) of the record-type picture keyed `recordType` in the browser's list of
    /// pictures; -1 when the list has none of that key.
    [[nodiscard]] static int GetImageIndex(std::string_view recordType);

protected:
    /// The close box, and a close by the main window (also before the window was first shown): OK's work.
    void closeEvent(QCloseEvent* event) override;

private:
    void SetUpReferenceGrid();
    void LockEditorWindow();
    void BrowseReferences();
    /// Fills the grid with a listing: a group row for each group that has rows, then its rows, the first
    /// data row current and the Icon column filled.
    void ShowListing(const ReferenceListing& listing);
    void ReadSelectedRow();
    void UpdateBrowserNavButtons();
    void DisableMainWindowCommands();

    void cmdGoto_Click();
    void cmdCancel_Click();
    void tbNav_ButtonClick(const QString& key);
    /// The closing steps, each run whatever the others meet; once.
    void Form_Unload() noexcept;
    /// The editor window, through the page the main window shows; none while no page is shown.
    [[nodiscard]] EditorPage* Editor() const;
    /// The number of rows the grid shows, group rows included.
    [[nodiscard]] int GridRowCount() const;

    ApplicationState& state_;
    std::shared_ptr<ReferenceBrowserHost> host_;
    DialogRunGuard guard_;
    /// The browsed record's file, taken anew by each listing, and its key among the open files.
    std::shared_ptr<esfile> RefFile;
    std::string refFileKey_;
    /// The keys of the row last read for Go to.
    std::string GotoCatKey;
    std::string GotoRecordKey;
    std::string GotoSubRecordKey;
    /// Asked by a close that arrives while a listing runs; the listing ends at its next progress report.
    bool stopListing_ = false;
    bool unloaded_ = false;

    QGroupBox* Frame1 = nullptr;
    QLabel* picRecordType = nullptr;
    QLabel* lblRecord = nullptr;
    QTreeView* sggRef = nullptr;
    QStandardItemModel* gridModel_ = nullptr;
    QToolBar* tbNav = nullptr;
    QAction* navBack_ = nullptr;
    QAction* navForward_ = nullptr;
    QCheckBox* chkShowNewReferences = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdGoto = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the one reference browser for the record of type `RecordType` whose ID is `RecordID` in the open
/// file `FileKey`, modeless and owned by `owner`, and returns at once: the arguments go into the state's
/// DlgFileKey, DlgRecordKey and DlgExtraText, and a new browser loads and lists them. While a browser of
/// `owner` is open it is only brought forward, keeping its list. Returns the browser; none when its load
/// ended in its closing.
frmReferences* ShowReferences(ApplicationState& state, const std::string& FileKey,
    const std::string& RecordID, const std::string& RecordType, std::shared_ptr<ReferenceBrowserHost> host,
    QWidget* owner);

} // namespace sorlent
