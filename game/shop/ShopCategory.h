#pragma once

#include "engine/core/Component.h"

// A category tab of the shop. For now what callers hand to ShopManager::ChangeCategory.
class ShopCategory : public engine::Component {};
