#pragma once
// The menu controller lives in src/ui/MenuManager.h. This forwarding header keeps the
// files that still include it by its old path building until they include the new one.
#include "ui/MenuManager.h"
