/*
 * Builds the Credits page: a picture beside a heading label and a body label on black, whose text
 * and colour come from a shared CreditFade. Form_Load switches off the main window's commands,
 * restarts the fade and starts a 50 ms timer. Each Timer1_Timer tick hands colours_ to the fade,
 * swaps the label texts when the fade's CreditIndex has moved, and repaints both labels from
 * colours_. Form_Unload stops the timer. ProgramFade gives every page the same fade, so the entry
 * index carries over between visits.
 */
#include "shell/frmComingSoon.h"

#include "app/BgrColour.h"
#include "app/CommandId.h"
#include "app/HandlerGuard.h"
#include "app/Twips.h"
#include "shell/CoolBar.h"
#include "shell/FileButtonBar.h"
#include "shell/ProgramPictures.h"
#include "shell/RecentFilesMenu.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace sorlent {

namespace {

/// A label font from a list of faces: fontconfig takes the first one installed and falls back to the
/// style hint when none is.
QFont CreditFont(const QStringList& families, QFont::StyleHint hint, int twips, bool italic)
{
    // Sizes come in twips, 20 to the point, so 405 twips gives a 20.25 pt heading and 315 gives a
    // 15.75 pt body.
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(twips / 20.0);
    font.setItalic(italic);
    return font;
}

} // namespace

frmComingSoon::frmComingSoon(frmMain& main, CreditFade& fade, QWidget* parent)
    : QWidget(parent)
    , main_(main)
    , fade_(fade)
    , fileButtons_(main.FileButtons())
{
    setObjectName(QStringLiteral("frmComingSoon"));
    // The black Window colour only shows because auto-fill is on, which paints it behind the
    // labels.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(CreditsPicture(Twips(4425), Twips(4470)));
    Image1->setAccessibleName(QStringLiteral("Credits picture"));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    const QFont heading = CreditFont({ QStringLiteral("Monotype Corsiva"), QStringLiteral("URW Chancery L"),
                                         QStringLiteral("Z003"), QStringLiteral("cursive") },
        QFont::Cursive, 405, true);
    const QFont body = CreditFont({ QStringLiteral("Lucida Sans Unicode"), QStringLiteral("DejaVu Sans"),
                                      QStringLiteral("sans-serif") },
        QFont::SansSerif, 315, false);
    auto* texts = new QVBoxLayout;
    // Label 0 is the italic cursive heading with stretch 0. Label 1 is the body with stretch 1.
    for (int index = 0; index < 2; ++index) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblCredit%1").arg(index));
        label->setWordWrap(true);
        label->setFont(index == 0 ? heading : body);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMinimumWidth(Twips(4365));
        lblCredit_[static_cast<std::size_t>(index)] = label;
        texts->addWidget(label, index == 0 ? 0 : 1);
    }
    // A stretch of factor 1 above the heading shares spare height with the body label, which moves
    // the heading down from the top.
    texts->insertStretch(0, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Twips(255), Twips(225), Twips(255), Twips(225));
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(50);
    connect(Timer1_, &QTimer::timeout, this, [this] { RunHandler([this] { Timer1_Timer(); }); });
    // Paints with the zero-initialised colours_ before any tick runs.
    PaintLabels();
}

CreditFade& frmComingSoon::ProgramFade()
{
    // A function-local static, created on the first call and kept for the rest of the run.
    static CreditFade fade;
    return fade;
}

void frmComingSoon::Form_Load()
{
    main_.CommandBar()->setEnabled(false);
    // The QPointer reads as null once the bar has been destroyed, so the call is skipped then.
    if (fileButtons_)
        fileButtons_->setEnabled(false);
    main_.Report(CreditsShown {});
    for (QAction* item : RecentFilesMenu::Of(main_).Items())
        item->setVisible(false);

    fade_.Restart();
    // Colours are reset, and the new entry's text is set before painting, so the first tick starts
    // from this state.
    colours_ = {};
    ShowCreditTexts();
    PaintLabels();
    Timer1_->start();
}

void frmComingSoon::Form_Unload()
{
    // Stops ticks while the page is away. The command bar and recent files are left for other code
    // to restore.
    Timer1_->stop();
    if (fileButtons_)
        fileButtons_->setEnabled(true);
}

void frmComingSoon::Timer1_Timer()
{
    fade_.Tick(colours_);
    // Texts are replaced only when the fade has moved to another entry. Colours are repainted on
    // every tick.
    if (fade_.CreditIndex != shownIndex_)
        ShowCreditTexts();
    PaintLabels();
}

void frmComingSoon::ShowCreditTexts()
{
    shownIndex_ = fade_.CreditIndex;
    // at() checks the index against the credit table and throws when it is out of range.
    const CreditFade::Entry& entry = CreditFade::CreditText().at(static_cast<std::size_t>(shownIndex_));
    // Built from data and size, so the heading does not have to be null-terminated.
    lblCredit_[0]->setText(
        QString::fromUtf8(entry.Heading.data(), static_cast<qsizetype>(entry.Heading.size())));
    lblCredit_[1]->setText(QString::fromUtf8(entry.Body.data(), static_cast<qsizetype>(entry.Body.size())));
}

void frmComingSoon::PaintLabels()
{
    for (std::size_t index = 0; index < lblCredit_.size(); ++index) {
        // Copies the label's palette and changes only WindowText, so the other roles are kept.
        QPalette colours = lblCredit_[index]->palette();
        colours.setColor(QPalette::WindowText, BgrColour(colours_[index]));
        lblCredit_[index]->setPalette(colours);
    }
}

} // namespace sorlent
