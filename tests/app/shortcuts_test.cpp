// The README's list of shortcuts is the list the help window shows (app/shortcuts.h): the same
// keys, the same words, the same order, the run's controls apart.
#include "app/shortcuts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wt {
namespace {

struct ListedShortcut {
    std::string keys;
    std::string action;
    bool runControl = false;
    friend bool operator==(const ListedShortcut&, const ListedShortcut&) = default;
};

void PrintTo(const ListedShortcut& s, std::ostream* os) {
    *os << s.keys << " — " << s.action << (s.runControl ? " (run)" : "");
}

// The entries "- `Ctrl+Shift+Z`, `Ctrl+Y` — Повторить" of the README's section "Shortcuts"; those
// after the paragraph on a routing run are the run's controls.
std::vector<ListedShortcut> ReadmeShortcuts() {
    std::ifstream readme(WAVETRACE_SOURCE_DIR "/README.md");
    EXPECT_TRUE(readme.good());
    std::vector<ListedShortcut> listed;
    bool inSection = false;
    bool runControls = false;
    std::string line;
    while (std::getline(readme, line)) {
        if (line.rfind("#", 0) == 0) {
            inSection = line == "### Shortcuts";
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (line.rfind("During a routing run", 0) == 0) {
            runControls = true;
        }
        if (line.rfind("- `", 0) != 0) {
            continue;
        }
        const std::string dash = " — ";
        const size_t split = line.find(dash);
        EXPECT_NE(split, std::string::npos) << line;
        ListedShortcut shortcut{"", line.substr(split + dash.size()), runControls};
        // "`Ctrl+Shift+Z`, `Ctrl+Y`" becomes "Ctrl+Shift+Z, Ctrl+Y", as the table writes it.
        for (const char c : line.substr(2, split - 2)) {
            if (c != '`') {
                shortcut.keys += c;
            }
        }
        listed.push_back(shortcut);
    }
    return listed;
}

TEST(ShortcutsTest, TheReadmeListsTheKeysTheHelpWindowShows) {
    std::vector<ListedShortcut> table;
    for (const Shortcut& s : Shortcuts) {
        table.push_back({s.keys, s.action, s.runControl});
    }
    EXPECT_EQ(ReadmeShortcuts(), table);
}

TEST(ShortcutsTest, NoKeyDoesTwoThings) {
    std::vector<std::string> keys;
    for (const Shortcut& s : Shortcuts) {
        std::stringstream list(s.keys);
        std::string key;
        while (std::getline(list, key, ',')) {
            key.erase(0, key.find_first_not_of(' '));
            keys.push_back(key);
        }
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        for (size_t j = i + 1; j < keys.size(); ++j) {
            EXPECT_NE(keys[i], keys[j]);
        }
    }
}

}  // namespace
}  // namespace wt
