// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The message boxes that end a download the module spoiled, as "title|text".
inline const QString kNoAnswerNotice =
    QStringLiteral("Error !|RS232C 접속이 안되있거나, 전원연결이 안되있거나, 이전버젼의 "
                   "VELIX모듈입니다. 이전 버젼의 업그레이드는 본사에 문의하시기 바랍니다.");
inline const QString kOldModuleNotice = QStringLiteral(
    "Error !|이전버젼의 VELIX모듈입니다. 이전 버젼의 업그레이드는 본사에 문의하시기 바랍니다.");
inline const QString kCommErrorNotice =
    QStringLiteral("ERROR !|RS232C 통신 에러입니다. 케이블 상태나 전원상태, PC의 통신설정 "
                   "상태를 점검해 보십시요. ");
