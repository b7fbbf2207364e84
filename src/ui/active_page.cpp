/*
 * Defines the single activePage object that its users share.
 */
#include "ui/active_page.h"

ActivePageState activePage;
