// The main window: the inputs of one fee calculation, the fee box and the
// buttons "开始计算" and "清零".
#pragma once

#include "ui_zhongbiaofei.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Declared only: moc reads this header, and on a cross build it cannot read
// the target's standard headers that fee/fee.h brings in.
struct FeeRequest;
struct LotValues;
class BatchFlow;

// The form (ui_zhongbiaofei.h, from zhongbiaofei.ui) holds the layout, texts,
// initial states and tab order; this class adds the handlers. Its controls are
// the form's members (BtJisuan, EdZhongbiaojia, RdHuobi, ...).
class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    // What the window asks of the application shell.
    struct Shell
    {
        std::function<void(const QString& message)> showNotice;
        std::function<void(const std::exception& error)> reportError;
    };

    explicit TForm1(Shell shell, QWidget* parent = nullptr);
    ~TForm1() override;

    // The calculation the controls ask for, as they stand.
    FeeRequest request() const;

public slots:
    void FormCreate();
    void FormShow();
    void RdHuobiClick();
    void RdYouhuiClick();
    void BtQinlinClick();
    void BtJisuanClick();
    // The fee box's context menu: the edit's own items, then 计算明细…, which
    // shows the explanation of the calculation whose fee the box shows (greyed
    // while it shows none), and 批量计算…. Right click, the Menu key and
    // Shift+F10 open it.
    void EdFuwufeiContextPopup(const QPoint& position);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A sheet dropped on the window is answered as 批量计算… answers one.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void focusAndSelect(QLineEdit* edit);
    void fitOuterFrame();

    Shell m_shell;
    bool m_outerSizeFixed = false;
    // How the fee in the fee box was reached; none while it shows no calculation's fee.
    std::optional<QString> m_explanation;
    std::unique_ptr<BatchFlow> m_batch;
};
