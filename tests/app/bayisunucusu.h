#pragma once
// The server of a test suite of the program's windows: a tarnevooto-server of
// the suite's own, seeded with 2,000 items, on which this workstation is
// registered for BAYI3.
//
//   class SepetTest : public BayiSunucusu<SepetTest> { ... };   // then `sunucu`

#include "app/common/makine.h"
#include "support/serverprocess.h"

#include <gtest/gtest.h>

template<class Suite> class BayiSunucusu : public ::testing::Test
{
public:
    // Options of `serve` beyond the address and ports; a suite hides this to give its own.
    static QStringList sunucuSecenekleri() { return {}; }

protected:
    static void SetUpTestSuite()
    {
        sunucu = new ServerProcess(2000, Suite::sunucuSecenekleri());
        ASSERT_FALSE(BilgisayarIdAl().isEmpty());
        ASSERT_TRUE(sunucu->run({ QStringLiteral("register"), BilgisayarIdAl(), QStringLiteral("BAYI3") }));
    }
    static void TearDownTestSuite()
    {
        delete sunucu;
        sunucu = nullptr;
    }
    static inline ServerProcess *sunucu = nullptr;
};
