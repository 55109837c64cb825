#include "qt/paste_first_line.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>

#include <memory>

namespace {

QString firstLine(const QString& text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

void paste(QLineEdit* edit, QClipboard::Mode mode)
{
    if (!edit->isReadOnly())
        edit->insert(firstLine(QApplication::clipboard()->text(mode)));
}

class PasteFilter : public QObject
{
public:
    explicit PasteFilter(QLineEdit* edit) : QObject(edit), m_edit(edit) { }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                if (event->type() == QEvent::KeyPress)
                    paste(m_edit, QClipboard::Clipboard);
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton &&
                QApplication::clipboard()->supportsSelection()) {
                m_edit->setCursorPosition(m_edit->cursorPositionAt(mouse->position().toPoint()));
                paste(m_edit, QClipboard::Selection);
                return true;
            }
            break;
        }
        case QEvent::ContextMenu: {
            // The edit's own menu, its paste item pasting the first line.
            const std::unique_ptr<QMenu> menu(m_edit->createStandardContextMenu());
            for (QAction* action : menu->actions()) {
                if (action->objectName() == QLatin1String("edit-paste")) {
                    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                    QObject::connect(action, &QAction::triggered, m_edit,
                                     [edit = m_edit] { paste(edit, QClipboard::Clipboard); });
                }
            }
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
};

} // namespace

void PasteFirstLineOnly(QLineEdit* edit)
{
    edit->installEventFilter(new PasteFilter(edit));
}
