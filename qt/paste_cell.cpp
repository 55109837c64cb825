#include "qt/paste_cell.h"

#include "common/pasted_cell.h"
#include "common/user_decimal_separator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace {

// What an edit box is, for the paste rule.
struct PasteTarget
{
    QLineEdit* edit;
    PasteBox box;
    std::function<int()> unitIndex;
};

void paste(const PasteTarget& target, QClipboard::Mode mode)
{
    if (target.edit->isReadOnly())
        return;
    const std::string text = QApplication::clipboard()->text(mode).toStdString();
    target.edit->insert(QString::fromStdString(
        PastedText(text, UserDecimalSeparator(), target.box, target.unitIndex())));
}

// The standard menu's 粘贴: named so from Qt 6.5 on, known before that by the
// shortcut its text shows, in any language.
bool isPasteItem(const QAction* action)
{
    static const QString shortcut =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(shortcut);
}

class PasteFilter : public QObject
{
public:
    PasteFilter(PasteTarget target, std::function<void(QMenu*)> addItems)
        : QObject(target.edit), m_edit(target.edit), m_target(std::move(target)),
          m_addItems(std::move(addItems))
    { }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                if (event->type() == QEvent::KeyPress)
                    paste(m_target, QClipboard::Clipboard);
                event->accept();
                return true;
            }
            // Shift+F10 opens the menu as the Menu key does, on every platform.
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                if (event->type() == QEvent::KeyPress) {
                    const QPoint centre = m_edit->rect().center();
                    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre,
                                           m_edit->mapToGlobal(centre));
                    QApplication::sendEvent(m_edit, &menu);
                }
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton &&
                QApplication::clipboard()->supportsSelection()) {
                m_edit->setCursorPosition(m_edit->cursorPositionAt(mouse->position().toPoint()));
                paste(m_target, QClipboard::Selection);
                return true;
            }
            break;
        }
        case QEvent::ContextMenu: {
            // The edit's own menu, its paste item pasting by the same rule.
            const std::unique_ptr<QMenu> menu(m_edit->createStandardContextMenu());
            for (QAction* action : menu->actions()) {
                if (isPasteItem(action)) {
                    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                    QObject::connect(action, &QAction::triggered, m_edit,
                                     [this] { paste(m_target, QClipboard::Clipboard); });
                }
            }
            if (m_addItems)
                m_addItems(menu.get());
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* m_edit;
    PasteTarget m_target;
    std::function<void(QMenu*)> m_addItems;
};

} // namespace

void PasteCells(QLineEdit* edit, PasteBox box, std::function<int()> unitIndex,
                std::function<void(QMenu* menu)> addItems)
{
    edit->installEventFilter(
        new PasteFilter({edit, box, std::move(unitIndex)}, std::move(addItems)));
}
