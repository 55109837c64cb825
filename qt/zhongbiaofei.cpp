#include "qt/zhongbiaofei.h"

#include "common/user_decimal_separator.h"
#include "fee/fee.h"
#include "form_geometry.h"
#include "lots/choices.h"
#include "qt/batch_flow.h"
#include "qt/explanation_box.h"
#include "qt/paste_cell.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QShowEvent>

#include <memory>

TForm1::TForm1(Shell shell, QWidget* parent)
    : QWidget(parent), m_shell(std::move(shell)),
      m_batch(std::make_unique<BatchFlow>(BatchFlow::Window {
          this, [this] { return WindowChoices(request()); }, m_shell.showNotice}))
{
    setupUi(this);
    // Labels size themselves to their captions, but those the form fixes.
    for (QLabel* label : findChildren<QLabel*>()) {
        const QVariant autoSize = label->property("autoSize");
        if (!autoSize.isValid() || autoSize.toBool())
            label->adjustSize();
    }
    move(kOuterPosition);

    connect(BtJisuan, &QPushButton::clicked, this, &TForm1::BtJisuanClick);
    connect(BtQinlin, &QPushButton::clicked, this, &TForm1::BtQinlinClick);
    connect(RdHuobi, &TRadioGroup::clicked, this, &TForm1::RdHuobiClick);
    connect(RdYouhui, &TRadioGroup::clicked, this, &TForm1::RdYouhuiClick);
    const auto unitIndex = [this] { return RadioGroup1->itemIndex(); };
    PasteCells(EdZhongbiaojia, PasteBox::Price, unitIndex, [this](QMenu* menu) {
        menu->addSeparator();
        // The dialogs open once the menu has closed.
        connect(
            menu->addAction(QtText(kBatchItem)), &QAction::triggered, this,
            [this] { m_batch->chooseSheet(); }, Qt::QueuedConnection);
    });
    PasteCells(EdHuilv, PasteBox::Rate, unitIndex);
    PasteCells(EdDiscount, PasteBox::Discount, unitIndex);
    EdFuwufei->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EdFuwufei, &QWidget::customContextMenuRequested, this, &TForm1::EdFuwufeiContextPopup);
    EdFuwufei->installEventFilter(this);
    setAcceptDrops(true);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    FillFeeRates();
}

void TForm1::FormShow()
{
    focusAndSelect(EdZhongbiaojia);
}

void TForm1::RdHuobiClick()
{
    const int currency = RdHuobi->itemIndex();
    const bool foreign = currency != 0;
    Label1->setEnabled(foreign);
    EdHuilv->setEnabled(foreign);
    EdHuilv->setReadOnly(!foreign);
    Label4->setEnabled(foreign);
    // A foreign currency always brings its preset rate; back to renminbi the
    // caption and the rate stay as they are, greyed.
    if (foreign) {
        EdHuilv->setText(QtText(kRatePresets[std::size_t(currency)]));
        Label1->setText(QtText(kRateCaptions[std::size_t(currency)]));
    }
}

void TForm1::RdYouhuiClick()
{
    const bool discount = RdYouhui->itemIndex() != 0;
    Label5->setEnabled(discount);
    Label6->setEnabled(discount);
    EdDiscount->setEnabled(discount);
}

void TForm1::BtQinlinClick()
{
    EdZhongbiaojia->setText(QStringLiteral("0"));
    EdFuwufei->setText(QStringLiteral("0"));
    m_explanation.reset();
    focusAndSelect(EdZhongbiaojia);
}

FeeRequest TForm1::request() const
{
    FeeRequest request;
    request.PriceText = EdZhongbiaojia->text().toStdString();
    request.UnitIndex = RadioGroup1->itemIndex();
    request.ServiceType = RdService->itemIndex();
    request.CurrencyIndex = RdHuobi->itemIndex();
    request.RateText = EdHuilv->text().toStdString();
    request.DiscountIndex = RdYouhui->itemIndex();
    request.DiscountText = EdDiscount->text().toStdString();
    return request;
}

void TForm1::BtJisuanClick()
{
    // The shell's guard around every event would catch the overflow too, but
    // only after it had unwound through Qt's delivery of the click (the
    // button's mouse release and its clicked signal), which Qt does not
    // promise to survive: it is reported here, before it leaves the handler,
    // in the same report the shell gives.
    try {
        const char separator = UserDecimalSeparator();
        FeeExplanation explanation;
        const FeeOutcome outcome = CalculateFee(request(), separator, &explanation);
        // Each message is dismissed before the fee box changes.
        for (const std::string& message : outcome.Messages)
            m_shell.showNotice(QString::fromStdString(message));
        if (outcome.FeeText) {
            EdFuwufei->setText(QString::fromStdString(*outcome.FeeText));
            m_explanation = QString::fromStdString(ExplainFee(explanation, separator));
        }
    } catch (const std::exception& error) {
        m_shell.reportError(error);
    }
}

void TForm1::EdFuwufeiContextPopup(const QPoint& position)
{
    const std::unique_ptr<QMenu> menu(EdFuwufei->createStandardContextMenu());
    menu->addSeparator();
    QAction* details = menu->addAction(QtText(kExplanationItem));
    details->setEnabled(m_explanation.has_value());
    QAction* batch = menu->addAction(QtText(kBatchItem));
    // The box opens once the menu has closed.
    QAction* chosen = menu->exec(EdFuwufei->mapToGlobal(position));
    if (chosen == details && m_explanation)
        ShowExplanation(*m_explanation, this);
    else if (chosen == batch)
        m_batch->chooseSheet();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString sheet = urls.front().toLocalFile();
    // The dialogs open once the drop is over: the dragging program waits for its end.
    QMetaObject::invokeMethod(
        this, [this, sheet] { m_batch->answerSheet(sheet); }, Qt::QueuedConnection);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The Menu key and Shift+F10 open the fee box's menu on every platform
    // (X11 alone makes a menu of the Menu key, and its menu takes the key).
    if (watched == EdFuwufei && event->type() == QEvent::KeyPress &&
        !QApplication::activePopupWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            EdFuwufeiContextPopup(EdFuwufei->rect().center());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitOuterFrame();
    if (!event->spontaneous())
        FormShow();
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        fitOuterFrame();
    return QWidget::event(event);
}

void TForm1::fitOuterFrame()
{
    // The window's outer frame, title bar included, is the form's: once the
    // window manager's margins are known, take them off the client area.
    if (m_outerSizeFixed || !isVisible())
        return;
    const QSize margins = frameGeometry().size() - size();
    if (!margins.isNull()) {
        m_outerSizeFixed = true;
        resize(kOuterSize - margins);
    }
}

void TForm1::focusAndSelect(QLineEdit* edit)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}
