#pragma once

// Every record and enumeration of the service's interface, with the codec that reads and writes them.

#include "model/Codec.h"
#include "model/Enumerations.h"
#include "model/ErrorPayload.h"
#include "model/LatLon.h"
#include "model/NumberFormat.h"
#include "model/SseEventDto.h"
#include "model/Timestamp.h"
