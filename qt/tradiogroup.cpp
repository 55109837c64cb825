#include "qt/tradiogroup.h"

#include "common/radio_layout.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>

namespace {

// An item answers a click anywhere in its cell, not only on its indicator and text.
class RadioItem : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent)
{
    // Needed for setTabOrder to take the group as a compound widget; with a
    // focus proxy the group itself is never a tab stop.
    setFocusPolicy(Qt::TabFocus);
    connect(&m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        syncTabStops();
        if (checked)
            emit clicked(); // the user's change: code goes through setItemIndex
    });
}

QStringList TRadioGroup::items() const
{
    QStringList captions;
    for (const QRadioButton* button : m_items)
        captions << button->text();
    return captions;
}

void TRadioGroup::setItems(const QStringList& captions)
{
    setFocusProxy(nullptr);
    qDeleteAll(m_items);
    m_items.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new RadioItem(captions[i], this);
        button->installEventFilter(this);
        m_group.addButton(button, i);
        m_items << button;
    }
    if (!m_items.isEmpty())
        setFocusProxy(m_items.first());
    syncTabStops();
    arrange();
}

void TRadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    arrange();
}

void TRadioGroup::setItemIndex(int index)
{
    const QSignalBlocker blocker(&m_group);
    if (QRadioButton* button = item(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = m_group.checkedButton()) {
        m_group.setExclusive(false);
        checked->setChecked(false);
        m_group.setExclusive(true);
    }
    syncTabStops();
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    const int index = int(m_items.indexOf(qobject_cast<QRadioButton*>(watched)));
    if (index >= 0 && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        int step = 0;
        switch (keyEvent->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            step = 1;
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = -1;
            break;
        default:
            break;
        }
        if (step != 0) {
            const Qt::KeyboardModifiers held = keyEvent->modifiers();
            // Taken either way: Qt's own arrow keys would move the selection too.
            if (!ArrowMovesRadioItem(held & Qt::AltModifier, held & Qt::MetaModifier))
                return true;
            const int next = NextRadioItem(index, step, int(m_items.size()));
            m_items[next]->setFocus(Qt::TabFocusReason);
            m_items[next]->setChecked(true);
            return true;
        }
    } else if (index >= 0 && event->type() == QEvent::FocusOut) {
        // Qt makes the item that last had the focus the group's tab stop;
        // it must stay the selected one.
        syncTabStops();
    }
    return QGroupBox::eventFilter(watched, event);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    arrange();
}

void TRadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrange();
}

void TRadioGroup::syncTabStops()
{
    const bool anyChecked = m_group.checkedButton() != nullptr;
    for (QRadioButton* button : std::as_const(m_items)) {
        const bool tabStop = button->isChecked() || (!anyChecked && button == m_items.first());
        button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TRadioGroup::arrange()
{
    if (m_items.isEmpty())
        return;
    const int count = int(m_items.size());
    for (int i = 0; i < count; ++i) {
        const RadioItemPlace place =
            RadioItemPlaceIn(width(), height(), fontMetrics().height(), m_columns, count, i);
        m_items[i]->setGeometry(place.left, place.top, place.width, place.height);
    }
}
