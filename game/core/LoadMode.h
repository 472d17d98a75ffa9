// How a scene loaded from a bundle meets the running one: replacing it or added beside it.
#pragma once

enum class LoadMode { Single = 0, Additive = 1 };
