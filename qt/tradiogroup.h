// A captioned group of radio items with one always selected, laid out in
// columns that fill from the top.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

// Keyboard and click behaviour of a classic radio group:
// - Tab enters the group on its selected item only;
// - the arrow keys move to the next (Right, Down) or previous (Left, Up) item,
//   wrapping around, and select it;
// - clicked() is emitted exactly once for each change of the selection by the
//   user, after itemIndex() holds the new item; never when code sets the index,
//   and not when the user clicks the item that is already selected.
// In a tab order the group stands for its items (setTabOrder takes it as a
// compound widget whose focus proxy is the first item).
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList& items);

    int columns() const { return m_columns; }
    void setColumns(int columns);

    // The selected item, -1 when there is none.
    int itemIndex() const { return m_group.checkedId(); }
    // Selects an item without emitting clicked().
    void setItemIndex(int index);

    QRadioButton* item(int index) const { return m_items.value(index); }
    int count() const { return int(m_items.size()); }

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void syncTabStops();
    void arrange();

    QButtonGroup m_group;
    QList<QRadioButton*> m_items;
    int m_columns = 1;
};
