#include "platform/qt/qt_menu.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

#include "platform/qt/qt_message_keys.h"
#include "platform/qt/qt_text.h"

namespace kowabi::qt {

QtMenu::QtMenu(const MenuTemplate& menu, QWidget* parent, CommandSink onCommand)
    : m_bar(new QMenuBar(parent)), m_onCommand(std::move(onCommand)) {
    size_t count = 0;
    for (const MenuPopupTemplate& popup : menu.popups)
        ForEachMenuItem(popup.items, [&](const MenuItemTemplate&) { ++count; });
    m_items.reserve(count);  // the actions' handlers keep their item's index
    for (const MenuPopupTemplate& popup : menu.popups) {
        QMenu* qmenu = m_bar->addMenu(FromUtf8(popup.text));
        for (const MenuItemTemplate& item : popup.items) AddItem(qmenu, item);
        OpenAlsoWithShift(qmenu, parent);
    }
}

// Menus of the desktop open on Alt+letter whether Shift is held or not; Qt's mnemonic takes
// Alt alone. Shift held through a menu is how a load asks how to read the file.
void QtMenu::OpenAlsoWithShift(QMenu* popup, QWidget* window) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(popup->title());
    if (mnemonic.isEmpty()) return;
    const QKeyCombination alt = mnemonic[0];
    const QKeyCombination withShift(Qt::AltModifier | Qt::ShiftModifier, alt.key());
    auto* shortcut = new QShortcut(QKeySequence(withShift), window);
    QObject::connect(shortcut, &QShortcut::activated, m_bar, [this, popup] {
        if (m_bar->isEnabled()) m_bar->setActiveAction(popup->menuAction());
    });
}

void QtMenu::AddItem(QMenu* popup, const MenuItemTemplate& item) {
    if (item.text == nullptr) {
        popup->addSeparator();
        return;
    }
    if (item.submenu != nullptr) {
        QMenu* submenu = popup->addMenu(FromUtf8(item.text));
        for (const MenuItemTemplate& inner : item.submenu->items) AddItem(submenu, inner);
        return;
    }
    QAction* action = popup->addAction(FromUtf8(item.text));
    if (item.radio) {
        // In a group the style draws the check as a bullet; the program alone moves it.
        auto* group = popup->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
        if (group == nullptr) {
            group = new QActionGroup(popup);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        action->setActionGroup(group);
    }
    if (item.shortcut != nullptr)
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    action->setData(item.command);  // what the item sends, for whoever looks at the menu
    const size_t index = m_items.size();
    m_items.push_back({action, item.command, false});
    QObject::connect(action, &QAction::triggered, m_bar, [this, index] { Chosen(m_items[index]); });
}

void QtMenu::Chosen(const Item& item) {
    // Qt toggles a checkable action on its own; here the check mark changes only on request.
    item.action->setChecked(item.checked);
    // The command asks for the keys as the key press or click that chose it found them: by
    // the time it runs, a quick Shift+R may have let go of Shift already.
    const MessageKeys keys(QGuiApplication::keyboardModifiers());
    m_onCommand(item.command);
}

QAction* QtMenu::Find(int command) const {
    for (const Item& item : m_items) {
        if (item.command == command) return item.action;
    }
    return nullptr;
}

bool QtMenu::SetItem(int command, int newCommand, std::string_view text, bool checked,
                     bool grayed) {
    for (Item& item : m_items) {
        if (item.command != command) continue;
        item.command = newCommand;
        item.action->setData(newCommand);
        item.checked = checked;
        // Only a checked item is checkable: styles draw an empty box beside unchecked ones.
        item.action->setCheckable(checked);
        item.action->setChecked(checked);
        item.action->setText(FromUtf8(text));
        item.action->setEnabled(!grayed);
        return true;
    }
    return false;
}

}  // namespace kowabi::qt
