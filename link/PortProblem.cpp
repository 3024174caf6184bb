// SPDX-License-Identifier: MIT
#include "link/PortProblem.h"

#include <QCoreApplication>

#include <QFileInfo>

namespace velix::link {

namespace {

// The device a port name stands for: a path as it is (a symbolic link is followed when its
// owner is read), a bare name such as "ttyUSB0" under /dev, as the port opens it.
QFileInfo deviceOf(const QString& port)
{
    if (!port.contains(u'/'))
        return QFileInfo(QStringLiteral("/dev/") + port);
    return QFileInfo(port);
}

// The group that owns the device, by name, or by number where the system has no name for it.
QString groupName(const QFileInfo& device)
{
    const QString name = device.group();
    return name.isEmpty() ? QString::number(device.groupId()) : name;
}

QString userName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("$USER") : user;
}

// What to do about a port the user may not open. On Linux: join the group that owns the
// device (dialout on Debian and its kin, uucp, tty or a group of the site's own elsewhere);
// a device that is root's alone needs its administrator, as joining root is no advice.
QString permissionAdvice(const QString& port)
{
#ifdef Q_OS_LINUX
    const QFileInfo device = deviceOf(port);
    if (device.exists() && device.groupId() != 0)
        return qtTrId("열 권한이 없습니다. 장치의 그룹에 드십시오: sudo adduser %1 %2, 그다음 "
                      "다시 로그인")
            .arg(userName(), groupName(device));
    if (device.exists())
        return qtTrId("열 권한이 없습니다. 장치가 root 그룹의 것이라 그룹에 들어서는 열 수 "
                      "없습니다: 관리자에게 장치의 권한을 청하십시오");
#else
    Q_UNUSED(port);
#endif
    return qtTrId("열 권한이 없습니다");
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
        return permissionAdvice(port);
    case Kind::Lost:
        return qtTrId("연결이 끊어졌습니다. 케이블이나 어댑터를 확인하십시오");
    case Kind::Other:
        break;
    }
    return error.detail.isEmpty() ? qtTrId("열 수 없습니다") : error.detail;
}

} // namespace velix::link
