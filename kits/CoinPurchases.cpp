/*
 * Keeps the pack list and the single replaceable purchase service.
 */
#include "kits/CoinPurchases.h"

namespace kits {

namespace {

std::unique_ptr<CoinPurchases>& Slot() {
    static std::unique_ptr<CoinPurchases> service = std::make_unique<NoCoinPurchases>();
    return service;
}

} // namespace

const std::vector<CoinPack>& CoinPacks() {
    static const std::vector<CoinPack> packs{
        {"coins_small", 500, "0.99"}, {"coins_medium", 1500, "2.49"}, {"coins_large", 5000, "6.99"}};
    return packs;
}

CoinPurchases& CoinPurchases::Current() {
    return *Slot();
}

void CoinPurchases::Install(std::unique_ptr<CoinPurchases> service) {
    // Null falls back to NoCoinPurchases, so Current always has something to dereference. The
    // previous service is destroyed here, so references taken from Current earlier must not be
    // kept.
    Slot() = service ? std::move(service) : std::make_unique<NoCoinPurchases>();
}

} // namespace kits
