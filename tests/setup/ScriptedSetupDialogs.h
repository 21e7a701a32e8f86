#pragma once

#include "setup/SetupDialogs.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace tallisk::test {

/// Dialogs for tests: records every message and every folder picker's start folder, and answers the
/// folder pickers from a queue (Cancel when it is empty). `OnMessage` runs while a message is shown.
class ScriptedSetupDialogs final : public SetupDialogs
{
public:
    void ShowMessage(QWidget*, const QString& text) override
    {
        Messages << text;
        if (OnMessage)
            OnMessage();
    }

    QString ChooseFolder(QWidget*, const QString& start) override
    {
        BrowseStarts << start;
        if (Folders.empty())
            return {};
        const QString folder = Folders.front();
        Folders.pop_front();
        return folder;
    }

    QStringList Messages;
    QStringList BrowseStarts;
    std::deque<QString> Folders;
    std::function<void()> OnMessage;
};

} // namespace tallisk::test
