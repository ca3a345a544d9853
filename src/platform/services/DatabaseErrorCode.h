#pragma once
// Error codes of the database service, carried as the code of an ErrorKind::Service error. The first
// three are the hosted database's numbers; InvalidData (a bad path, key or JSON text) is this layer's.

#include <string>

#include "platform/services/Error.h"

namespace services {

enum class DatabaseErrorCode {
    OperationFailed = -2,
    PermissionDenied = -3,
    NetworkError = -24,
    InvalidData = -1000,
};

// A service error with this database code and message.
Error MakeDatabaseError(DatabaseErrorCode code, std::string message);

}  // namespace services
