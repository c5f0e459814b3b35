// The firm row of the new-buildings list: one mark for a page or more information, the priority
// mark also for a firm without priority whose keywords hold two commas, and the own-description
// mark and the highlight colour by whether the row shows a banner.
#pragma once

#include "catalog/FirmRowBuilder.h"

class SqlDataSet;

// The row of a firm at list row `row`; Keywords are the firm's keywords.
TFirmListRow BuildNewBuildingRow(const TFirmRecord& firm, const QString& Keywords, int row,
                                 const TFirmRowOptions& options);

// Appends a row for every record of the query (firm list columns and Keywords) in one step.
// Returns whether the query has the field "FirmCol".
bool FillNewBuildingList(TFirmList& list, SqlDataSet& query, const TFirmRowOptions& options);
