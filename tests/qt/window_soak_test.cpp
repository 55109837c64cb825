// Thousands of calculations through the real window with random texts and
// options: the program never fails, every message box says what the fee
// library says, and the fee box changes only as each outcome says.
#include "common/user_decimal_separator.h"
#include "fee/fee.h"
#include "qt/zhongbiaofei.h"

#include "tests/qt/qt_printers.h"
#include "tests/random_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

class RandomTexts
{
public:
    explicit RandomTexts(std::uint64_t seed) : m_random(seed) { }

    QString next()
    {
        switch (m_random() % 8) {
        case 0:
            return QString();
        case 1: // garbage of printable ASCII
            return QString::fromLatin1(ascii(m_random() % 30));
        case 2: // long
            return QString::fromLatin1(digits(1 + m_random() % 3000));
        case 3: { // non-ASCII: Chinese, full-width digits, an emoji
            static const char* const pieces[] = {"五百", "５００", "🙂",
                                                 "元",   "，",     "８３０．００"};
            return QString::fromUtf8(pieces[m_random() % std::size(pieces)]) +
                QString::fromLatin1(digits(m_random() % 4));
        }
        default: { // a number, now and then at the edges
            static const char* const edges[] = {
                "1e305", "-1e305", "1e400",  "1e4999", "-.",
                ".",     "5e",     "830,00", " 500 ",  "1.7976931348623158079369e308"};
            if (m_random() % 6 == 0)
                return QString::fromLatin1(edges[m_random() % std::size(edges)]);
            std::string text = m_random() % 6 ? "" : "-";
            text += digits(1 + m_random() % 9);
            if (m_random() % 2)
                text += "." + digits(m_random() % 4);
            if (m_random() % 5 == 0)
                text += "e" + std::to_string(int(m_random() % 40) - 20);
            return QString::fromStdString(text);
        }
        }
    }

    int pick(int count) { return int(m_random() % std::uint64_t(count)); }

private:
    std::string digits(std::uint64_t count) { return RandomDigits(m_random, count); }
    std::string ascii(std::uint64_t count) { return RandomCharacters(m_random, count, ' ', 95); }

    std::mt19937_64 m_random;
};

int soakCount()
{
    const char* count = std::getenv("ZHONGBIAOFEI_SOAK_COUNT");
    return count ? std::atoi(count) : 10000;
}

// What the test has done to the window: its own record of the choices it
// clicked and the texts it pasted, kept without looking at the window.
struct Record
{
    std::array<int, 4> choices {}; // the item clicked last in each group
    QString price, rate, discount;
};

// Pastes `text` into `edit` through the clipboard, as a user replaces a text.
void paste(TForm1& form, QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(form.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(form.windowHandle(), Qt::Key_Delete);
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(form.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    }
}

TEST(WindowSoak, ManyRandomCalculations)
{
    std::vector<QString> notices;
    std::vector<std::string> errors;
    TForm1 form({[&](const QString& message) { notices.push_back(message); },
                 [&](const std::exception& error) { errors.push_back(error.what()); }});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    enum { kService, kCurrency, kUnit, kDiscount };
    const std::array<TRadioGroup*, 4> groups {form.RdService, form.RdHuobi, form.RadioGroup1,
                                              form.RdYouhui};
    // The window at the start: goods, renminbi, 万元, no discount.
    Record record {{0, 0, 1, 0}, "0", "830.00", "80"};

    RandomTexts random(20261216);
    const int count = soakCount();
    for (int n = 0; n < count; ++n) {
        // Options by real clicks on the items; a new foreign currency brings
        // its rate, as the user sees.
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (random.pick(3) != 0)
                continue;
            const int item = random.pick(groups[g]->count());
            QTest::mouseClick(groups[g]->item(item), Qt::LeftButton);
            if (g == kCurrency && item != record.choices[g] && item != 0)
                record.rate = item == 1 ? QStringLiteral("830.00") : QStringLiteral("960.00");
            record.choices[g] = item;
        }
        // Texts pasted into the boxes that take them.
        record.price = random.next();
        paste(form, form.EdZhongbiaojia, record.price);
        if (record.choices[kCurrency] != 0 && random.pick(2)) {
            record.rate = random.next();
            paste(form, form.EdHuilv, record.rate);
        }
        if (record.choices[kDiscount] == 1 && random.pick(2)) {
            record.discount = random.next();
            paste(form, form.EdDiscount, record.discount);
        }

        FeeRequest request;
        request.PriceText = record.price.toStdString();
        request.ServiceType = record.choices[kService];
        request.CurrencyIndex = record.choices[kCurrency];
        request.UnitIndex = record.choices[kUnit];
        request.DiscountIndex = record.choices[kDiscount];
        request.RateText = record.rate.toStdString();
        request.DiscountText = record.discount.toStdString();
        bool overflow = false;
        FeeOutcome expected;
        try {
            expected = CalculateFee(request, UserDecimalSeparator());
        } catch (const EOverflow&) {
            overflow = true;
        }

        const QString before = form.EdFuwufei->text();
        notices.clear();
        errors.clear();
        QTest::mouseClick(form.BtJisuan, Qt::LeftButton);

        if (overflow) {
            ASSERT_EQ(errors, std::vector<std::string> {"Floating point overflow"}) << n;
            ASSERT_TRUE(notices.empty()) << n;
            ASSERT_EQ(form.EdFuwufei->text(), before) << n;
            continue;
        }
        ASSERT_TRUE(errors.empty()) << n;
        std::vector<QString> expectedNotices;
        for (const std::string& message : expected.Messages)
            expectedNotices.push_back(QString::fromStdString(message));
        ASSERT_EQ(notices, expectedNotices) << n << " price " << request.PriceText;
        ASSERT_EQ(form.EdFuwufei->text(),
                  expected.FeeText ? QString::fromStdString(*expected.FeeText) : before)
            << n << " price " << request.PriceText;
    }
}

} // namespace
