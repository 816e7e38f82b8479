// The headers nearly every batch of a test program of the screens includes, parsed once per build.
#pragma once
#include "cmake/pch/telas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
