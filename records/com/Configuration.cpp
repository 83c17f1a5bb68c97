/*
 * Creates configuration records for the component database, with a single column table that is
 * built on first use and returned by reference.
 */
#include "records/com/Configuration.h"
#include "signal/FieldMacros.h"

namespace tq::com {

CConfiguration::CConfiguration() : CSecuredRecord(COMDB) {}

CConfiguration::~CConfiguration() = default;

const FieldTable<CConfiguration>& CConfiguration::Fields() {
    static const auto table = TQ_FIELD_ROWS(CConfiguration, TQ_COM_CONFIGURATION_FIELDS);
    return table;
}

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
