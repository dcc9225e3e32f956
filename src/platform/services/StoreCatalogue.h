#pragma once
// What both built-in stores share: the products made from the catalogue (an id listed
// twice counts once) and the names of the reasons and platforms as data writes them.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/PurchasingService.h"

namespace ms {

class StoreProducts {
  public:
    void Build(const std::vector<ProductDefinition>& catalogue);
    Product* Find(const std::string& id);
    const Product* Find(const std::string& id) const;
    const std::vector<Product>& all() const { return products_; }
    void Remove(const std::string& id);

  private:
    std::vector<Product> products_;
};

// The platform this build runs on.
RuntimePlatform CurrentRuntimePlatform();

}  // namespace ms
