/*
 * Checks that RoundedInt turns a double into an int by rounding halves to the even neighbour,
 * clamping what an int cannot hold and mapping NaN to 0, one table row per case.
 */
#include <QtTest>

#include "number_text.h"

#include <cmath>
#include <limits>

using namespace tramoline;

class TestRounding : public QObject {
    Q_OBJECT
private slots:
    void roundedInt_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("half to even, down") << 2.5 << 2;
        QTest::newRow("half to even, up") << 3.5 << 4;
        QTest::newRow("negative half to even") << -2.5 << -2;
        QTest::newRow("negative half up") << -3.5 << -4;
        QTest::newRow("half of zero") << 0.5 << 0;
        // The values just beside 2.5 show that only an exact half goes to the even side.
        QTest::newRow("below a half") << 2.4999999 << 2;
        QTest::newRow("above a half") << 2.5000001 << 3;
        QTest::newRow("whole") << -7.0 << -7;
        // 1e12 is far above the int maximum of 2147483647, where a plain cast would be undefined,
        // so the limit itself is expected.
        QTest::newRow("saturates high") << 1e12 << std::numeric_limits<int>::max();
        QTest::newRow("saturates low") << -1e12 << std::numeric_limits<int>::min();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                                  << std::numeric_limits<int>::max();
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void roundedInt()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(RoundedInt(value), rounded);
    }
};

QTEST_APPLESS_MAIN(TestRounding)
#include "test_rounding.moc"
