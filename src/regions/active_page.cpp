/*
 * Holds the one shared page selection, which starts at page 0.
 */
#include "regions/active_page.h"

ActivePageState activePage;
