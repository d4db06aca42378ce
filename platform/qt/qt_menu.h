// A window's menu bar built from a menu template.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace kowabi::qt {

class QtMenu {
  public:
    using CommandSink = std::function<void(int command)>;

    // The menu bar becomes a child of `parent`; choosing an item calls `onCommand`.
    QtMenu(const MenuTemplate& menu, QWidget* parent, CommandSink onCommand);

    QMenuBar* Bar() const { return m_bar; }
    // Changes the item that sends `command`; false when there is none.
    bool SetItem(int command, int newCommand, std::string_view text, bool checked, bool grayed);
    // The item that sends `command`, or null.
    QAction* Find(int command) const;

  private:
    struct Item {
        QAction* action;
        int command;
        bool checked;
    };
    void AddItem(QMenu* popup, const MenuItemTemplate& item);
    void OpenAlsoWithShift(QMenu* popup, QWidget* window);
    void Chosen(const Item& item);

    QMenuBar* m_bar;
    CommandSink m_onCommand;
    std::vector<Item> m_items;
};

}  // namespace kowabi::qt
