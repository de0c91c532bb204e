// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

// Help topics the dialogs' help buttons ask for.
inline constexpr int kHelpTopicTextEdit = 11;
inline constexpr int kHelpTopicItemSetting = 13;
inline constexpr int kHelpTopicPosCorrect = 14;

// The program's help: a contents page, a keyword index and numbered topics. The main window owns the viewer.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents() = 0;
    virtual void showKeywordIndex() = 0;
    // A topic without a page of its own shows the contents.
    virtual void showTopic(int topic) = 0;
    // Closes the viewer if it is open; harmless otherwise.
    virtual void quit() = 0;
};

} // namespace kestro
