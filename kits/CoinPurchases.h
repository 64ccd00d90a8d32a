#pragma once
// Buying coin packs with real money. Real payments need a store's payment service, which this
// build does not have: the desktop build's service says so and changes nothing. No purchase is
// ever faked and no coins are ever granted here.
#include <memory>
#include <string>
#include <vector>

namespace kits {

struct CoinPack {
    std::string id;    // the store's product id
    int coins = 0;     // what it would add to "PlayerMoney"
    std::string price; // as the store would show it
};

// The packs on sale.
const std::vector<CoinPack>& CoinPacks();

class CoinPurchases {
public:
    enum class Result { Bought, Cancelled, NotAvailable };
    virtual ~CoinPurchases() = default;
    virtual bool Available() const = 0;
    // Starts a purchase; only a service that really took the payment may answer Bought.
    virtual Result Buy(const CoinPack& pack) = 0;
    // The line the screen shows for a result.
    virtual std::string Message(Result r) const = 0;

    // The service of this build (the desktop one unless a platform installs another).
    static CoinPurchases& Current();
    static void Install(std::unique_ptr<CoinPurchases> service);
};

// The desktop build's service: no payments.
class NoCoinPurchases : public CoinPurchases {
public:
    bool Available() const override { return false; }
    Result Buy(const CoinPack&) override { return Result::NotAvailable; }
    std::string Message(Result) const override { return "PURCHASES ARE NOT AVAILABLE IN THIS VERSION"; }
};

} // namespace kits
