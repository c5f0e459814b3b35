// Posts the objects of a plan into a map control, through its edit buffer as any host does.
#pragma once

#include "DemoModel.h"

class TPlentorCore;

namespace Demo {

// Fills an empty map control with the plan's objects, in plan order, with their ids, and sets
// the header: name, author, scale number, date and a view of the whole map.
void buildMap(const Plan& plan, const QDate& date, TPlentorCore& map);

} // namespace Demo
