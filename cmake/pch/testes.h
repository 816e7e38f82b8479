// The headers nearly every batch of a test program of the cores includes, parsed once per build.
#pragma once
#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
