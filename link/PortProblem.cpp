// SPDX-License-Identifier: MIT
#include "link/PortProblem.h"

#include <QCoreApplication>

#include <QFileInfo>

namespace velix::link {

namespace {

// The group to join for `port`: the one that owns the device, unless that is root;
// dialout owns serial devices on Debian and its kin.
QString portGroup(const QString& port)
{
    const QString group = QFileInfo(port).group();
    return group.isEmpty() || group == QStringLiteral("root") ? QStringLiteral("dialout") : group;
}

QString userName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("$USER") : user;
}

} // namespace

QString describe(const PortError& error, const QString& port)
{
    using Kind = PortError::Kind;
    switch (error.kind) {
    case Kind::NotFound:
        return qtTrId("장치가 없습니다");
    case Kind::InUse:
        return qtTrId("다른 프로그램이 쓰고 있습니다. 그 프로그램을 닫고 다시 고르십시오");
    case Kind::NoPermission:
#ifdef Q_OS_LINUX
        return qtTrId("열 권한이 없습니다. 장치의 그룹에 드십시오: sudo adduser %1 %2, 그다음 "
                      "다시 로그인")
            .arg(userName(), portGroup(port));
#else
        return qtTrId("열 권한이 없습니다");
#endif
    case Kind::Lost:
        return qtTrId("연결이 끊어졌습니다. 케이블이나 어댑터를 확인하십시오");
    case Kind::Other:
        break;
    }
    return error.detail.isEmpty() ? qtTrId("열 수 없습니다") : error.detail;
}

} // namespace velix::link
