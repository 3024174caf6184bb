<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="지원하지 않는 언어입니다: %1 (ko, en 가운데 하나)">
        <source></source>
        <translation>Unsupported language: %1 (one of ko, en)</translation>
    </message>
    <message id="잔트릭">
        <source></source>
        <translation>Zantrix</translation>
    </message>
    <message id="테크놀로지(주)">
        <source></source>
        <translation>Technology</translation>
    </message>
    <message id="%1, 손을 놓을 때의 위치로">
        <source></source>
        <translation>%1, at the position where the slider is released</translation>
    </message>
    <message id="화면클리어">
        <source></source>
        <translation>Clear screen</translation>
    </message>
    <message id="페이지">
        <source></source>
        <translation>Page</translation>
    </message>
    <message id="(0:전체페이지)">
        <source></source>
        <translation>(0: all pages)</translation>
    </message>
    <message id="화면밝기조정">
        <source></source>
        <translation>Brightness</translation>
    </message>
    <message id="백라이트">
        <source></source>
        <translation>Backlight</translation>
    </message>
    <message id="실행종료">
        <source></source>
        <translation>Exit</translation>
    </message>
    <message id="VELIX 그래픽 LCD 모듈 제어판">
        <source></source>
        <translation>Control panel for the VELIX graphic LCD module</translation>
    </message>
    <message id="화면의 언어: ko (기본) 또는 en. 모듈에 가는 바이트는 언어와 상관없이 같습니다.">
        <source></source>
        <translation>Language of the window: ko (default) or en. The bytes sent to the module are the same in either language.</translation>
    </message>
    <message id="글꼴및 텍스트 관련">
        <source></source>
        <translation>Font and text</translation>
    </message>
    <message id="시스템 설정">
        <source></source>
        <translation>System</translation>
    </message>
    <message id="그래픽 관련">
        <source></source>
        <translation>Graphics</translation>
    </message>
    <message id="데이터관리">
        <source></source>
        <translation>Data</translation>
    </message>
    <message id="BMP관리">
        <source></source>
        <translation>BMP</translation>
    </message>
    <message id="장치가 없습니다">
        <source></source>
        <translation>no such device</translation>
    </message>
    <message id="연결이 끊어졌습니다. 케이블이나 어댑터를 확인하십시오">
        <source></source>
        <translation>the connection was lost. Check the cable or the adapter</translation>
    </message>
    <message id="열 수 없습니다">
        <source></source>
        <translation>cannot be opened</translation>
    </message>
    <message id="눌러서 포트를 고릅니다">
        <source></source>
        <translation>Click to choose a port</translation>
    </message>
    <message id="포트 %1이(가) 돌아와 다시 열었습니다.">
        <source></source>
        <translation>Port %1 is back and was opened again.</translation>
    </message>
    <message id="통신 모니터">
        <source></source>
        <translation>Traffic monitor</translation>
    </message>
    <message id="열린 포트가 없어 모듈에 보내지 못했습니다.">
        <source></source>
        <translation>No port is open: nothing was sent to the module.</translation>
    </message>
    <message id="통신 속도를 %1 bps로 바꾸었습니다.">
        <source></source>
        <translation>Line speed changed to %1 bps.</translation>
    </message>
    <message id="포트 %1 열림 · %2">
        <source></source>
        <translation>Port %1 open · %2</translation>
    </message>
    <message id="열린 포트 없음">
        <source></source>
        <translation>No port open</translation>
    </message>
    <message id="열린 포트 없음 · %1">
        <source></source>
        <translation>No port open · %1</translation>
    </message>
    <message id="직렬 포트가 없습니다">
        <source></source>
        <translation>There are no serial ports</translation>
    </message>
    <message id="포트 %1을(를) 열었습니다 (%2).">
        <source></source>
        <translation>Opened port %1 (%2).</translation>
    </message>
    <message id="%1 끊김">
        <source></source>
        <translation>%1 lost</translation>
    </message>
    <message id="포트 %1: %2. 진행 중이던 통신은 멈췄습니다.">
        <source></source>
        <translation>Port %1: %2. The exchange under way was stopped.</translation>
    </message>
    <message id="포트가 %1 bps로 바꾸기를 거부했습니다(%2). %3 bps를 그대로 씁니다. 모듈에는 속도 변경 명령이 이미 갔으니 모듈을 다시 켜야 할 수 있습니다.">
        <source></source>
        <translation>The port refused to change to %1 bps (%2). Staying at %3 bps. The module has already been sent the speed command, so it may need to be switched off and on.</translation>
    </message>
    <message id="페이지 %1">
        <source></source>
        <translation>page %1</translation>
    </message>
    <message id="레이어 %1">
        <source></source>
        <translation>layer %1</translation>
    </message>
    <message id="모드 %1">
        <source></source>
        <translation>mode %1</translation>
    </message>
    <message id="모양 %1">
        <source></source>
        <translation>style %1</translation>
    </message>
    <message id="번호 %1">
        <source></source>
        <translation>number %1</translation>
    </message>
    <message id="레이어1 %1, 레이어2 %2, 레이어3 %3">
        <source></source>
        <translation>layer1 %1, layer2 %2, layer3 %3</translation>
    </message>
    <message id="글꼴 %1, 영문 %2">
        <source></source>
        <translation>font %1, Latin %2</translation>
    </message>
    <message id="굵게 %1, 반전 %2, 밑줄 %3">
        <source></source>
        <translation>bold %1, inverse %2, underline %3</translation>
    </message>
    <message id="가로 %1, 세로 %2">
        <source></source>
        <translation>horizontal %1, vertical %2</translation>
    </message>
    <message id="두께 %1, 모양 %2">
        <source></source>
        <translation>width %1, shape %2</translation>
    </message>
    <message id="(%1,%2)-(%3,%4) 논리 %5">
        <source></source>
        <translation>(%1,%2)-(%3,%4) logic %5</translation>
    </message>
    <message id="(%1,%2) 반지름 %3">
        <source></source>
        <translation>(%1,%2) radius %3</translation>
    </message>
    <message id="(%1,%2) 반지름 %3,%4">
        <source></source>
        <translation>(%1,%2) radii %3,%4</translation>
    </message>
    <message id="(%1,%2) 반지름 %3, 각 %4~%5">
        <source></source>
        <translation>(%1,%2) radius %3, angles %4~%5</translation>
    </message>
    <message id="(%1,%2)-(%3,%4) 레이어 %5">
        <source></source>
        <translation>(%1,%2)-(%3,%4) layer %5</translation>
    </message>
    <message id="(%1,%2) 페이지 %3, 논리 %4">
        <source></source>
        <translation>(%1,%2) page %3, logic %4</translation>
    </message>
    <message id="(%1,%2) 페이지 %3">
        <source></source>
        <translation>(%1,%2) page %3</translation>
    </message>
    <message id="(%1,%2) 번호 %3, 레이어 %4">
        <source></source>
        <translation>(%1,%2) number %3, layer %4</translation>
    </message>
    <message id="(%1,%2) 레이어 %3">
        <source></source>
        <translation>(%1,%2) layer %3</translation>
    </message>
    <message id="%1 … %2 (%3바이트)">
        <source></source>
        <translation>%1 … %2 (%3 bytes)</translation>
    </message>
    <message id="켬">
        <source></source>
        <translation>on</translation>
    </message>
    <message id="끔">
        <source></source>
        <translation>off</translation>
    </message>
    <message id=", BMP %1바이트">
        <source></source>
        <translation>, BMP %1 bytes</translation>
    </message>
    <message id="%1 (K 아님)">
        <source></source>
        <translation>%1 (not K)</translation>
    </message>
    <message id="보냄">
        <source></source>
        <translation>sent</translation>
    </message>
    <message id="받음">
        <source></source>
        <translation>received</translation>
    </message>
    <message id="여유 공간 %1">
        <source></source>
        <translation>free space %1</translation>
    </message>
    <message id="다운로드 응답 K: 요청 받아들임">
        <source></source>
        <translation>download answer K: request accepted</translation>
    </message>
    <message id="다운로드 응답 %1: 요청 거절">
        <source></source>
        <translation>download answer %1: request refused</translation>
    </message>
    <message id="다운로드 응답 %1: 블록 %2/%3 보낼 차례">
        <source></source>
        <translation>download answer %1: time for block %2/%3</translation>
    </message>
    <message id="다운로드 응답 %1: 마지막 블록까지 받음">
        <source></source>
        <translation>download answer %1: last block received</translation>
    </message>
    <message id="묻지 않은 응답">
        <source></source>
        <translation>unasked answer</translation>
    </message>
    <message id="짧은 응답 (%1바이트)">
        <source></source>
        <translation>short answer (%1 bytes)</translation>
    </message>
    <message id="BMP 끝 (모두 %1바이트)">
        <source></source>
        <translation>end of BMP (%1 bytes in all)</translation>
    </message>
    <message id="BD BMP 파일 바이트 %1~%2">
        <source></source>
        <translation>BD BMP file bytes %1~%2</translation>
    </message>
    <message id="통신 기록을 %1에 저장하지 못했습니다: %2">
        <source></source>
        <translation>Could not save the traffic log to %1: %2</translation>
    </message>
    <message id="복사">
        <source></source>
        <translation>Copy</translation>
    </message>
    <message id="저장...">
        <source></source>
        <translation>Save...</translation>
    </message>
    <message id="지우기">
        <source></source>
        <translation>Clear</translation>
    </message>
    <message id="스크롤 멈춤">
        <source></source>
        <translation>Pause scrolling</translation>
    </message>
    <message id="%1줄을 hex로 복사했습니다.">
        <source></source>
        <translation>Copied %1 lines as hex.</translation>
    </message>
    <message id="%1줄을 %2에 저장했습니다.">
        <source></source>
        <translation>Saved %1 lines to %2.</translation>
    </message>
    <message id="통신 기록 저장">
        <source></source>
        <translation>Save traffic log</translation>
    </message>
    <message id="텍스트 파일 (*.txt);;모든 파일 (*)">
        <source></source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message id="화면 지우기">
        <source></source>
        <translation>clear screen</translation>
    </message>
    <message id="화면 밝기">
        <source></source>
        <translation>brightness</translation>
    </message>
    <message id="레이어 ON/OFF">
        <source></source>
        <translation>Layers ON/OFF</translation>
    </message>
    <message id="그래픽 레이어">
        <source></source>
        <translation>Graphic layer</translation>
    </message>
    <message id="오버레이">
        <source></source>
        <translation>Overlay</translation>
    </message>
    <message id="버퍼 여유 묻기">
        <source></source>
        <translation>ask free buffer</translation>
    </message>
    <message id="통신 속도">
        <source></source>
        <translation>line speed</translation>
    </message>
    <message id="글꼴 설정">
        <source></source>
        <translation>Set font</translation>
    </message>
    <message id="글꼴 속성">
        <source></source>
        <translation>Font attributes</translation>
    </message>
    <message id="글자간격">
        <source></source>
        <translation>Spacing</translation>
    </message>
    <message id="커서 위치">
        <source></source>
        <translation>cursor position</translation>
    </message>
    <message id="커서 모드">
        <source></source>
        <translation>Cursor mode</translation>
    </message>
    <message id="커서 표시">
        <source></source>
        <translation>Show cursor</translation>
    </message>
    <message id="위치 지정">
        <source></source>
        <translation>set position</translation>
    </message>
    <message id="텍스트 겹쳐 표시">
        <source></source>
        <translation>text overlaid</translation>
    </message>
    <message id="텍스트 직접 표시">
        <source></source>
        <translation>text direct</translation>
    </message>
    <message id="ID 묻기">
        <source></source>
        <translation>ask ID</translation>
    </message>
    <message id="칼라">
        <source></source>
        <translation>colour</translation>
    </message>
    <message id="선두께">
        <source></source>
        <translation>Pen</translation>
    </message>
    <message id="점선">
        <source></source>
        <translation>Line style</translation>
    </message>
    <message id="점찍기">
        <source></source>
        <translation>Dot</translation>
    </message>
    <message id="칠하기">
        <source></source>
        <translation>Fill</translation>
    </message>
    <message id="선">
        <source></source>
        <translation>line</translation>
    </message>
    <message id="선 잇기">
        <source></source>
        <translation>line to</translation>
    </message>
    <message id="원">
        <source></source>
        <translation>circle</translation>
    </message>
    <message id="채운 원">
        <source></source>
        <translation>filled circle</translation>
    </message>
    <message id="타원">
        <source></source>
        <translation>ellipse</translation>
    </message>
    <message id="채운 타원">
        <source></source>
        <translation>filled ellipse</translation>
    </message>
    <message id="상자">
        <source></source>
        <translation>box</translation>
    </message>
    <message id="채운 상자">
        <source></source>
        <translation>filled box</translation>
    </message>
    <message id="호">
        <source></source>
        <translation>arc</translation>
    </message>
    <message id="고속 PUSH">
        <source></source>
        <translation>Fast PUSH</translation>
    </message>
    <message id="고속 POP">
        <source></source>
        <translation>Fast POP</translation>
    </message>
    <message id="고속 PASTE">
        <source></source>
        <translation>Fast PASTE</translation>
    </message>
    <message id="BMP 표시">
        <source></source>
        <translation>Show BMP</translation>
    </message>
    <message id="BMP 직접 로드">
        <source></source>
        <translation>Load BMP directly</translation>
    </message>
    <message id="X좌표는 바이트 단위 (0~39), Y좌표는 도트단위">
        <source></source>
        <translation>X in bytes (0~39), Y in dots</translation>
    </message>
    <message id="X좌표는 도트단위로 지정">
        <source></source>
        <translation>X in dots</translation>
    </message>
    <message id="logic --> 0:OR, 1:AND, 2:XOR, 3:지운후 표시">
        <source></source>
        <translation>logic --&gt; 0:OR, 1:AND, 2:XOR, 3:clear, then draw</translation>
    </message>
    <message id="고속 PUSH X1">
        <source></source>
        <translation>Fast PUSH X1</translation>
    </message>
    <message id="고속 PUSH Y1">
        <source></source>
        <translation>Fast PUSH Y1</translation>
    </message>
    <message id="고속 PUSH X2">
        <source></source>
        <translation>Fast PUSH X2</translation>
    </message>
    <message id="고속 PUSH Y2">
        <source></source>
        <translation>Fast PUSH Y2</translation>
    </message>
    <message id="고속 PUSH Layer">
        <source></source>
        <translation>Fast PUSH Layer</translation>
    </message>
    <message id="고속 POP/PASTE X">
        <source></source>
        <translation>Fast POP/PASTE X</translation>
    </message>
    <message id="고속 POP/PASTE Y">
        <source></source>
        <translation>Fast POP/PASTE Y</translation>
    </message>
    <message id="고속 POP/PASTE page">
        <source></source>
        <translation>Fast POP/PASTE page</translation>
    </message>
    <message id="'%1' 칸이 비어 있습니다.">
        <source></source>
        <translation>The field &apos;%1&apos; is empty.</translation>
    </message>
    <message id="'%1' 칸의 값이 수가 아닙니다.">
        <source></source>
        <translation>The field &apos;%1&apos; does not hold a number.</translation>
    </message>
    <message id="'%1' 칸의 값이 범위를 벗어났습니다.">
        <source></source>
        <translation>The value of the field &apos;%1&apos; is out of range.</translation>
    </message>
    <message id=" %1부터 %2까지의 수를 넣으십시오.">
        <source></source>
        <translation> Enter a number from %1 to %2.</translation>
    </message>
    <message id="보낼 텍스트가 없어 아무것도 보내지 않습니다.">
        <source></source>
        <translation>There is no text to send, so nothing is sent.</translation>
    </message>
    <message id="글꼴">
        <source></source>
        <translation>Font</translation>
    </message>
    <message id="영문글꼴">
        <source></source>
        <translation>Latin font</translation>
    </message>
    <message id="반전">
        <source></source>
        <translation>Invert</translation>
    </message>
    <message id="밑줄">
        <source></source>
        <translation>Underline</translation>
    </message>
    <message id="굵게">
        <source></source>
        <translation>Bold</translation>
    </message>
    <message id="굵게 --> 0: OFF, 1:한글만 굵게, 2:영문만 굵게, 3: 둘다 굵게">
        <source></source>
        <translation>Bold --&gt; 0: OFF, 1: Hangul only, 2: Latin only, 3: both</translation>
    </message>
    <message id="글꼴 -->">
        <source></source>
        <translation>Font --&gt;</translation>
    </message>
    <message id="0:돋움 (10x16),  1:샘물(10x16)">
        <source></source>
        <translation>0: Dotum 10x16,  1: Saemmul 10x16</translation>
    </message>
    <message id="2: 바탕(16x16),  3:돋움(16x16),  4:굴림(16x16),  5:으뜸(16x16)">
        <source></source>
        <translation>2: Batang,  3: Dotum,  4: Gulim,  5: Eutteum (16x16)</translation>
    </message>
    <message id="6: 돋움(24x24),  7:바탕(24x24),  8:돋움(48x48)">
        <source></source>
        <translation>6: Dotum 24x24,  7: Batang 24x24,  8: Dotum 48x48</translation>
    </message>
    <message id="영문글꼴 --> 0: 고정폭,  1: 가변폭">
        <source></source>
        <translation>Latin font --&gt; 0: fixed width,  1: proportional</translation>
    </message>
    <message id="그래픽 레이어 에서만 영문가변폭 글꼴 사용가능">
        <source></source>
        <translation>Proportional Latin fonts work on the graphic layer only</translation>
    </message>
    <message id="X축 간격">
        <source></source>
        <translation>X gap</translation>
    </message>
    <message id="Y축 간격">
        <source></source>
        <translation>Y gap</translation>
    </message>
    <message id="그래픽상의 텍스트 위치 지정">
        <source></source>
        <translation>Text position on graphics</translation>
    </message>
    <message id="텍스트 위치 X">
        <source></source>
        <translation>Text position X</translation>
    </message>
    <message id="텍스트 위치 Y">
        <source></source>
        <translation>Text position Y</translation>
    </message>
    <message id="텍스트 레이어에 표시">
        <source></source>
        <translation>Show on text layer</translation>
    </message>
    <message id="그래픽 레이어에 겹쳐서 표시">
        <source></source>
        <translation>Overlay on graphic layer</translation>
    </message>
    <message id="그래픽레이어에 직접표시">
        <source></source>
        <translation>Draw on graphic layer</translation>
    </message>
    <message id="보낼 텍스트">
        <source></source>
        <translation>Text to send</translation>
    </message>
    <message id="커서위치지정">
        <source></source>
        <translation>Cursor position</translation>
    </message>
    <message id="커서 X">
        <source></source>
        <translation>Cursor X</translation>
    </message>
    <message id="커서 Y">
        <source></source>
        <translation>Cursor Y</translation>
    </message>
    <message id="0=박스형, 1=밑줄형">
        <source></source>
        <translation>0 box, 1 underline</translation>
    </message>
    <message id="모듈의 ID가 오지 않았습니다. 연결과 전원, 통신 속도를 확인하십시오.">
        <source></source>
        <translation>The module&apos;s ID did not come. Check the connection, the power and the line speed.</translation>
    </message>
    <message id="점선 값">
        <source></source>
        <translation>Line style value</translation>
    </message>
    <message id="0=직선,1이상 점선">
        <source></source>
        <translation>0=solid, 1 or more dashed</translation>
    </message>
    <message id="칼라 ">
        <source></source>
        <translation>Colour </translation>
    </message>
    <message id="칼라 값">
        <source></source>
        <translation>Colour value</translation>
    </message>
    <message id="0또는 1">
        <source></source>
        <translation>0 or 1</translation>
    </message>
    <message id="두께  형태">
        <source></source>
        <translation>Width  Shape</translation>
    </message>
    <message id="(0=사각형, 1=원)">
        <source></source>
        <translation>(0=square, 1=round)</translation>
    </message>
    <message id="선두께 두께">
        <source></source>
        <translation>Pen width</translation>
    </message>
    <message id="선두께 형태">
        <source></source>
        <translation>Pen shape</translation>
    </message>
    <message id="위치지정">
        <source></source>
        <translation>Position</translation>
    </message>
    <message id="위치지정 X">
        <source></source>
        <translation>Position X</translation>
    </message>
    <message id="위치지정 Y">
        <source></source>
        <translation>Position Y</translation>
    </message>
    <message id="점찍기 X">
        <source></source>
        <translation>Dot X</translation>
    </message>
    <message id="점찍기 Y">
        <source></source>
        <translation>Dot Y</translation>
    </message>
    <message id="칠하기 X">
        <source></source>
        <translation>Fill X</translation>
    </message>
    <message id="칠하기 Y">
        <source></source>
        <translation>Fill Y</translation>
    </message>
    <message id=" … (모두 %1바이트)">
        <source></source>
        <translation> … (%1 bytes in all)</translation>
    </message>
    <message id="'%1' 글자는 모듈의 코드 페이지 949에 없어 보낼 수 없습니다.">
        <source></source>
        <translation>The character &apos;%1&apos; is not in the module&apos;s code page 949 and cannot be sent.</translation>
    </message>
    <message id=" 보내지 않았습니다.">
        <source></source>
        <translation> Nothing was sent.</translation>
    </message>
    <message id="이 속도는 고를 수 없습니다.">
        <source></source>
        <translation>This speed cannot be chosen.</translation>
    </message>
    <message id="지금 쓰는 속도입니다. 누르면 아무것도 보내지 않습니다.">
        <source></source>
        <translation>This is the speed in use. Choosing it sends nothing.</translation>
    </message>
    <message id="0: OFF,  1: ON,  2: 흐리게표시, 3: 깜박임">
        <source></source>
        <translation>0: OFF,  1: ON,  2: dim, 3: blink</translation>
    </message>
    <message id="몇번째 Layer를 그래픽 Layer로 할것인지 결정 (디폴트 2)">
        <source></source>
        <translation>Which layer is the graphic layer (default 2)</translation>
    </message>
    <message id="Layer1과 Layer2의 오버레이 논리연산모드 (0:OR, 1:AND, 2:XOR)">
        <source></source>
        <translation>How layer 1 and layer 2 combine (0:OR, 1:AND, 2:XOR)</translation>
    </message>
    <message id="0=FAST, 1=안정모드 (안정모드는 화면 표시속도는 느리지만 화면깜박임이 없음)">
        <source></source>
        <translation>0=FAST, 1=steady (steady draws more slowly but without flicker)</translation>
    </message>
    <message id="모듈이 답하지 않았습니다 (Read Buffer Free). 연결과 전원, 통신 속도를 확인하십시오.">
        <source></source>
        <translation>The module did not answer (Read Buffer Free). Check the connection, the power and the line speed.</translation>
    </message>
    <message id="RS232 BaudRate 선택">
        <source></source>
        <translation>RS232 baud rate</translation>
    </message>
    <message id="BMP 파일 다운로드">
        <source></source>
        <translation>BMP file download</translation>
    </message>
    <message id="BMP파일 다운로드 하기 ">
        <source></source>
        <translation>Download BMP files </translation>
    </message>
    <message id="폴더의 BMP 파일을 변환한 뒤 다운로드: %1 …">
        <source></source>
        <translation>Converts the folder&apos;s BMP files, then downloads: %1 …</translation>
    </message>
    <message id="메모리사용량">
        <source></source>
        <translation>Memory used</translation>
    </message>
    <message id="BMP 표시 X">
        <source></source>
        <translation>Show BMP X</translation>
    </message>
    <message id="BMP 표시 Y">
        <source></source>
        <translation>Show BMP Y</translation>
    </message>
    <message id="BMP 표시 Number">
        <source></source>
        <translation>Show BMP Number</translation>
    </message>
    <message id="BMP 표시 Layer">
        <source></source>
        <translation>Show BMP Layer</translation>
    </message>
    <message id="BMP 직접 로드 X">
        <source></source>
        <translation>Load BMP X</translation>
    </message>
    <message id="BMP 직접 로드 Y">
        <source></source>
        <translation>Load BMP Y</translation>
    </message>
    <message id="BMP 직접 로드 Layer">
        <source></source>
        <translation>Load BMP Layer</translation>
    </message>
    <message id="%1, 그 뒤 고른 BMP 파일의 내용">
        <source></source>
        <translation>%1, then the chosen BMP file</translation>
    </message>
    <message id="BMP 파일 경로">
        <source></source>
        <translation>BMP file path</translation>
    </message>
    <message id="BMP 파일은 반드시 흑백  비트맵 파일로 저장되어야 합니다.">
        <source></source>
        <translation>BMP files must be saved as monochrome bitmaps.</translation>
    </message>
    <message id="BMP파일이 없습니다.">
        <source></source>
        <translation>There are no BMP files.</translation>
    </message>
    <message id="다운로드할 수 있는 파일 사이즈를 초과하였습니다. 최대 %1 byte 까지 가능합니다. : ">
        <source></source>
        <translation>The files are larger than can be downloaded. At most %1 bytes : </translation>
    </message>
    <message id="파일을 찾을 수 없습니다. : ">
        <source></source>
        <translation>File not found. : </translation>
    </message>
    <message id="파일 오픈 에러 :">
        <source></source>
        <translation>File open error :</translation>
    </message>
    <message id="RS232C 접속이 안되있거나, 전원연결이 안되있거나, 이전버젼의 VELIX모듈입니다. 이전 버젼의 업그레이드는 본사에 문의하시기 바랍니다.">
        <source></source>
        <translation>RS232C is not connected, the power is off, or this is an older VELIX module. For an upgrade of an older module please contact us.</translation>
    </message>
    <message id="이전버젼의 VELIX모듈입니다. 이전 버젼의 업그레이드는 본사에 문의하시기 바랍니다.">
        <source></source>
        <translation>This is an older VELIX module. For an upgrade please contact us.</translation>
    </message>
    <message id="RS232C 통신 에러입니다. 케이블 상태나 전원상태, PC의 통신설정 상태를 점검해 보십시요. ">
        <source></source>
        <translation>RS232C communication error. Check the cable, the power and the PC&apos;s port settings. </translation>
    </message>
    <message id="파일을 끝까지 읽지 못했습니다 :">
        <source></source>
        <translation>Could not read the file to its end :</translation>
    </message>
    <message id="드라이브">
        <source></source>
        <translation>Drive</translation>
    </message>
    <message id="폴더">
        <source></source>
        <translation>Folder</translation>
    </message>
    <message id="파일">
        <source></source>
        <translation>File</translation>
    </message>
    <message id="%1, 그 뒤 ">
        <source></source>
        <translation>%1, then </translation>
    </message>
    <message id="임의의 선 %1개">
        <source></source>
        <translation>%1 random lines</translation>
    </message>
    <message id="임의의 상자 %1개">
        <source></source>
        <translation>%1 random boxes</translation>
    </message>
    <message id="임의의 원 %1개">
        <source></source>
        <translation>%1 random circles</translation>
    </message>
    <message id="임의의 타원 %1개">
        <source></source>
        <translation>%1 random ellipses</translation>
    </message>
    <message id="임의의 글꼴과 위치에 텍스트 %1번">
        <source></source>
        <translation>text %1 times in random fonts and places</translation>
    </message>
    <message id="임의의 위치에 그 좌표를 %1번">
        <source></source>
        <translation>its coordinates at random places, %1 times</translation>
    </message>
    <message id="%1부터 %2까지의 수">
        <source></source>
        <translation>a number from %1 to %2</translation>
    </message>
    <message id="텍스트의 제어 문자 U+%1은(는) 모듈이 글자로 받지 않아 보낼 수 없습니다.">
        <source></source>
        <translation>The control character U+%1 in the text is not a character the module takes, so it cannot be sent.</translation>
    </message>
    <message id="%1, 그 뒤 포트를 %2 bps로 바꿉니다">
        <source></source>
        <translation>%1, then the port to %2 bps</translation>
    </message>
    <message id="일반 파일이 아닙니다. 링크, 파이프, 장치는 보내지 않습니다.">
        <source></source>
        <translation>Not a regular file. Links, pipes and devices are not sent.</translation>
    </message>
    <message id="BmpImage.Rom 자리의 심볼릭 링크는 따라가지 않고 새 파일로 바꿨습니다.">
        <source></source>
        <translation>The symbolic link at BmpImage.Rom was not followed; it was replaced by a new file.</translation>
    </message>
    <message id="이름이 UTF-8이 아닌 파일 %1개는 목록에 없어 건너뛰었습니다. 뒤 그림의 번호가 달라질 수 있습니다.">
        <source></source>
        <translation>%1 file(s) whose names are not UTF-8 are not listed and were passed over. The pictures after them may have other numbers.</translation>
    </message>
    <message id="파일을 끝까지 읽지 못했습니다.">
        <source></source>
        <translation>The file could not be read to its end.</translation>
    </message>
    <message id="BMP 파일이 아닙니다 (BM으로 시작하지 않습니다).">
        <source></source>
        <translation>Not a BMP file (it does not start with BM).</translation>
    </message>
    <message id="BMP 머리의 크기 %1바이트가 파일 크기 %2바이트와 다릅니다. 모듈은 머리의 크기만큼 그림으로 읽고 나머지를 명령으로 받습니다.">
        <source></source>
        <translation>The BMP header says %1 bytes, but the file has %2 bytes. The module reads as many bytes as the header says as the picture and takes the rest for commands.</translation>
    </message>
    <message id="파일이 없습니다.">
        <source></source>
        <translation>There is no such file.</translation>
    </message>
    <message id="열 수 없습니다: %1">
        <source></source>
        <translation>Cannot be opened: %1</translation>
    </message>
    <message id="크기가 %1바이트입니다. 모듈은 %2바이트부터 %3바이트(1 MiB)까지의 BMP 하나를 받습니다.">
        <source></source>
        <translation>Its size is %1 bytes. The module takes one BMP of %2 to %3 bytes (1 MiB).</translation>
    </message>
    <message id="묻지 않은 응답 %1바이트 버림 (읽지 않은 바이트는 %2바이트까지 둠)">
        <source></source>
        <translation>unasked answer, %1 bytes dropped (up to %2 unread bytes are kept)</translation>
    </message>
    <message id="텍스트가 코드 페이지 949로 %1바이트여서 보내지 않습니다: 모듈은 %2바이트보다 긴 텍스트를 통째로 버립니다.">
        <source></source>
        <translation>The text is %1 bytes in code page 949 and was not sent: the module drops a text longer than %2 bytes whole.</translation>
    </message>
    <message id="텍스트가 너무 김">
        <source></source>
        <translation>text too long</translation>
    </message>
    <message id="끝의 0 대신 ESC가 옴">
        <source></source>
        <translation>an ESC came where the closing 0 should have</translation>
    </message>
    <message id="뒤따른 바이트가 %1으로 시작하지 않음">
        <source></source>
        <translation>the bytes that followed do not start with %1</translation>
    </message>
    <message id="BMP 크기 %1바이트는 받을 수 없음 (%2~%3)">
        <source></source>
        <translation>a BMP size of %1 bytes cannot be taken (%2~%3)</translation>
    </message>
    <message id="%1 대신 다른 바이트가 옴">
        <source></source>
        <translation>another byte came instead of %1</translation>
    </message>
    <message id="블록 수 %1은 받을 수 없음 (1~%2)">
        <source></source>
        <translation>a block count of %1 cannot be taken (1~%2)</translation>
    </message>
    <message id="가상 단자가 닫힘">
        <source></source>
        <translation>the pseudo-terminal was closed</translation>
    </message>
    <message id="1초 동안 다음 바이트가 없음">
        <source></source>
        <translation>no next byte within 1 second</translation>
    </message>
    <message id="끝나지 않은 명령 %1 버림">
        <source></source>
        <translation>unfinished command %1 dropped</translation>
    </message>
    <message id="끝나지 않은 입력 버림">
        <source></source>
        <translation>unfinished input dropped</translation>
    </message>
    <message id="다운로드 요청">
        <source></source>
        <translation>download request</translation>
    </message>
    <message id="다운로드 지우기: 블록 %1개">
        <source></source>
        <translation>download erase: block count %1</translation>
    </message>
    <message id="다운로드 블록 %1/%2">
        <source></source>
        <translation>download block %1/%2</translation>
    </message>
    <message id="다운로드 끝: 블록 %1개, %2바이트">
        <source></source>
        <translation>download end: block count %1, %2 bytes</translation>
    </message>
    <message id="다운로드 중단: %1">
        <source></source>
        <translation>download aborted: %1</translation>
    </message>
    <message id="다운로드 중단 (블록 %1개 중 %2개 받음): %3">
        <source></source>
        <translation>download aborted (blocks received: %2 of %1): %3</translation>
    </message>
    <message id="텍스트 %1">
        <source></source>
        <translation>text %1</translation>
    </message>
    <message id="백스페이스">
        <source></source>
        <translation>back-space</translation>
    </message>
    <message id="알 수 없는 바이트 %1">
        <source></source>
        <translation>unknown bytes %1</translation>
    </message>
    <message id="기억해 둔 설정(포트 등)을 모두 잊고 시작합니다">
        <source></source>
        <translation>Forget every remembered setting (the port and all) and start afresh</translation>
    </message>
    <message id="VELIX 에뮬레이터 (%1)">
        <source></source>
        <translation>VELIX emulator (%1)</translation>
    </message>
    <message id="경로 입력…">
        <source></source>
        <translation>Type a path…</translation>
    </message>
    <message id="포트 경로">
        <source></source>
        <translation>Port path</translation>
    </message>
    <message id="열 포트의 경로 (예: /dev/pts/3, 심볼릭 링크):">
        <source></source>
        <translation>Path of the port to open (e.g. /dev/pts/3, a symbolic link):</translation>
    </message>
    <message id="다른 프로그램이 쓰고 있습니다. 그 프로그램을 닫고 다시 고르십시오">
        <source></source>
        <translation>in use by another program. Close that program and choose the port again</translation>
    </message>
    <message id="열 권한이 없습니다. 장치의 그룹에 드십시오: sudo adduser %1 %2, 그다음 다시 로그인">
        <source></source>
        <translation>no permission to open it. Join the device&apos;s group: sudo adduser %1 %2, then log in again</translation>
    </message>
    <message id="열 권한이 없습니다">
        <source></source>
        <translation>no permission to open it</translation>
    </message>
    <message id="모듈과 주고받는 작업이 진행 중입니다. 지금 끝내면 보내던 내용이 중간에 끊깁니다. 종료하시겠습니까?">
        <source></source>
        <translation>An exchange with the module is under way. Quitting now cuts off what is being sent. Quit anyway?</translation>
    </message>
    <message id="취소">
        <source></source>
        <translation>Cancel</translation>
    </message>
    <message id="블록 %1/%2, 남은 시간 약 %3초">
        <source></source>
        <translation>Block %1/%2, about %3 s left</translation>
    </message>
    <message id="다운로드를 취소했습니다. 모듈의 이미지 메모리에 쓸 수 있는 그림이 없으니 다시 다운로드하십시오.">
        <source></source>
        <translation>Download cancelled. The module&apos;s image memory holds no usable pictures: download again.</translation>
    </message>
    <message id="BMP 직접 로드: %1 바이트를 보냈습니다.">
        <source></source>
        <translation>BMP direct load: %1 bytes sent.</translation>
    </message>
    <message id="BMP 직접 로드: 파일 %2 바이트 중 %1 바이트만 보냈습니다.">
        <source></source>
        <translation>BMP direct load: only %1 of the file&apos;s %2 bytes sent.</translation>
    </message>
    <message id="화면의 언어를 바꿉니다. 입력한 내용은 그대로 남고, 고른 언어는 다음 실행에도 쓰입니다.">
        <source></source>
        <translation>Switches the window&apos;s language. What you typed stays, and the language is used on the next start too.</translation>
    </message>
    <message id="창이 있는 데스크톱에서 실행하십시오.">
        <source></source>
        <translation>Run it on a desktop with windows.</translation>
    </message>
    <message id="옵션은 %1 --help 로 볼 수 있습니다.">
        <source></source>
        <translation>Try &apos;%1 --help&apos; for the options.</translation>
    </message>
    <message id="%1: 화면을 찾을 수 없습니다. %2">
        <source></source>
        <translation>%1: no display found. %2</translation>
    </message>
    <message id="이미지 메모리 지움">
        <source></source>
        <translation>image memory erased</translation>
    </message>
    <message id="이미지 %1개 저장">
        <source></source>
        <translation>%1 images stored</translation>
    </message>
    <message id="이미지 메모리는 빈 채로 남음">
        <source></source>
        <translation>image memory left empty</translation>
    </message>
    <message id="이미지 메모리는 그대로 (이미지 %1개)">
        <source></source>
        <translation>image memory unchanged (%1 images)</translation>
    </message>
    <message id="없는 속도 번호라 모듈 속도는 %1 그대로">
        <source></source>
        <translation>no such rate number, the module stays at %1</translation>
    </message>
    <message id="모듈 속도 %1">
        <source></source>
        <translation>module rate %1</translation>
    </message>
    <message id="이미지 %1 없음 (저장된 이미지 %2개)">
        <source></source>
        <translation>no image %1 (%2 images stored)</translation>
    </message>
    <message id="이미지 %1: %2×%3, %4바이트">
        <source></source>
        <translation>image %1: %2×%3, %4 bytes</translation>
    </message>
    <message id="%1 에 알림 링크를 만들 수 없습니다">
        <source></source>
        <translation>Cannot make the announcement link in %1</translation>
    </message>
    <message id="%1 에 알림 링크의 빈 번호가 없습니다.">
        <source></source>
        <translation>No free number for an announcement link in %1.</translation>
    </message>
    <message id="답을 보낼 수 없습니다">
        <source></source>
        <translation>Cannot send the answer</translation>
    </message>
    <message id="VELIX 에뮬레이터">
        <source></source>
        <translation>VELIX Emulator</translation>
    </message>
    <message id="받은 명령 없음">
        <source></source>
        <translation>no command received</translation>
    </message>
    <message id="마지막: %1">
        <source></source>
        <translation>last: %1</translation>
    </message>
    <message id="가상 단자 %1 · %2">
        <source></source>
        <translation>pseudo-terminal %1 · %2</translation>
    </message>
    <message id="다시 연결했습니다">
        <source></source>
        <translation>plugged in again</translation>
    </message>
    <message id="--%1 에는 %2 을(를) 주십시오.">
        <source></source>
        <translation>--%1 takes %2.</translation>
    </message>
    <message id="고장 흉내: 답마다 MS 밀리초 늦게 보냅니다.">
        <source></source>
        <translation>Fault on purpose: send every answer MS milliseconds late.</translation>
    </message>
    <message id="고장 흉내: 답을 N번 한 뒤로는 답하지 않습니다 (0이면 처음부터).">
        <source></source>
        <translation>Fault on purpose: give N answers, then none (0: never answer).</translation>
    </message>
    <message id="고장 흉내: N번째 답(1부터)의 비트를 모두 뒤집어 보냅니다.">
        <source></source>
        <translation>Fault on purpose: send the Nth answer (from 1) with every bit flipped.</translation>
    </message>
    <message id="고장 흉내: 보내는 답 바이트 가운데 F (0~1)만큼을 다른 값으로 바꿉니다 (늘 같은 순서의 난수).">
        <source></source>
        <translation>Fault on purpose: replace the fraction F (0 to 1) of the answer bytes with other values (always the same random sequence).</translation>
    </message>
    <message id="고장 흉내: 다운로드의 N번째 블록(1부터)을 받으면 답하지 않고 선을 끊었다가 1초 뒤 새 가상 단자로 다시 엽니다 (--link가 있으면 링크도 옮깁니다).">
        <source></source>
        <translation>Fault on purpose: when block N (from 1) of a download is in, hang up instead of answering, and open a new pseudo-terminal a second later (moving the --link link too).</translation>
    </message>
    <message id="0~600000 밀리초">
        <source></source>
        <translation>0 to 600000 milliseconds</translation>
    </message>
    <message id="0 이상의 정수">
        <source></source>
        <translation>a whole number from 0</translation>
    </message>
    <message id="1 이상의 정수">
        <source></source>
        <translation>a whole number from 1</translation>
    </message>
    <message id="0에서 1 사이의 수">
        <source></source>
        <translation>a number from 0 to 1</translation>
    </message>
    <message id="고장 흉내: 답하지 않음">
        <source></source>
        <translation>fault on purpose: no answer</translation>
    </message>
    <message id="고장 흉내: 틀린 답 %1">
        <source></source>
        <translation>fault on purpose: wrong answer %1</translation>
    </message>
    <message id="고장 흉내: 깨진 답 %1">
        <source></source>
        <translation>fault on purpose: garbled answer %1</translation>
    </message>
    <message id="고장 흉내: %1 ms 늦은 답">
        <source></source>
        <translation>fault on purpose: answer %1 ms late</translation>
    </message>
    <message id="LCD 화면">
        <source></source>
        <translation>LCD screen</translation>
    </message>
    <message id="가상 VELIX 모듈. 첫 줄에 패널이 열 가상 단자의 경로를 씁니다.">
        <source></source>
        <translation>A virtual VELIX module. The first line is the path of the pseudo-terminal for the panel to open.</translation>
    </message>
    <message id="가상 단자로 가는 심볼릭 링크를 PATH에 만듭니다 (끝날 때 지웁니다).">
        <source></source>
        <translation>Make PATH a symbolic link to the pseudo-terminal (removed at the end).</translation>
    </message>
    <message id="받은 명령마다 한 줄씩 표준 출력에 씁니다.">
        <source></source>
        <translation>Write one line per command received to standard output.</translation>
    </message>
    <message id="창 없이 실행합니다 (시험, 스크립트용).">
        <source></source>
        <translation>Run without a window (for tests and scripts).</translation>
    </message>
    <message id="바이트를 오는 대로 곧바로 받습니다. 없으면 실제 선처럼 패널이 단자에 정한 속도(바이트당 10비트)보다 빨리 받지 않습니다 (시험, 벤치마크용).">
        <source></source>
        <translation>Take bytes as fast as they come. Without it, as on a real line, bytes are taken no faster than the rate the panel set on the terminal (10 bits a byte) (for tests and benchmarks).</translation>
    </message>
    <message id="SIGUSR1을 받을 때와 끝날 때 320 x 240 화면을 점 하나하나 그대로 PNG로 PATH에 씁니다.">
        <source></source>
        <translation>Write the 320 x 240 screen, dot for dot, as a PNG to PATH on SIGUSR1 and at the end.</translation>
    </message>
    <message id="창에서 점 하나를 N x N 화소로 보입니다 (1~8, 기본 2; --beside와 함께면 옆에 맞는 크기, 2까지).">
        <source></source>
        <translation>Show each dot as N x N pixels in the window (1 to 8, 2 by default; with --beside the size that fits beside, up to 2).</translation>
    </message>
    <message id="다운로드한 그림의 1 비트를 검은 점으로 봅니다 (흰색을 먼저 저장한 그림용).">
        <source></source>
        <translation>Take a 1 bit of a downloaded picture as a dark dot (for pictures saved white first).</translation>
    </message>
    <message id="창을 화면 가운데 놓인 너비 W의 창(패널) 왼쪽에 놓습니다.">
        <source></source>
        <translation>Place the window left of a window W pixels wide (the panel) centred on the screen.</translation>
    </message>
    <message id="다시 연결했습니다: %1">
        <source></source>
        <translation>Plugged in again: %1</translation>
    </message>
    <message id="창 없이 쓰려면 --headless 를 붙이십시오.">
        <source></source>
        <translation>Add --headless to run it without a window.</translation>
    </message>
    <message id="화면을 %1에 저장하지 못했습니다.">
        <source></source>
        <translation>Could not save the screen to %1.</translation>
    </message>
    <message id="고장 흉내: 선을 끊었습니다. 1초 뒤 다시 연결합니다.">
        <source></source>
        <translation>Fault on purpose: the line is hung up. Plugging in again in a second.</translation>
    </message>
    <message id="가상 단자가 이미 열려 있습니다: %1">
        <source></source>
        <translation>The pseudo-terminal is already open: %1</translation>
    </message>
    <message id="가상 단자를 열 수 없습니다">
        <source></source>
        <translation>Cannot open a pseudo-terminal</translation>
    </message>
    <message id="가상 단자를 설정할 수 없습니다">
        <source></source>
        <translation>Cannot set up the pseudo-terminal</translation>
    </message>
    <message id="가상 단자를 읽을 수 없어 닫았습니다">
        <source></source>
        <translation>The pseudo-terminal could not be read and was closed</translation>
    </message>
    <message id="통신 속도가 다릅니다: 패널 %1, 모듈 %2. 실제 선이라면 바이트가 깨져 들어옵니다 (보낸 그대로 해독합니다).">
        <source></source>
        <translation>The rates differ: panel %1, module %2. On a real line the bytes would arrive garbled (decoded as sent).</translation>
    </message>
    <message id="패널이 답을 읽지 않아 %1바이트의 답을 버렸습니다.">
        <source></source>
        <translation>The panel did not read its answers; %1 bytes of answers were dropped.</translation>
    </message>
    <message id="고장 흉내: 선을 끊음">
        <source></source>
        <translation>fault on purpose: line hung up</translation>
    </message>
    <message id="%1 은(는) 심볼릭 링크가 아닌 파일이어서 바꾸지 않았습니다.">
        <source></source>
        <translation>%1 is a file that is not a symbolic link, so it was left alone.</translation>
    </message>
    <message id="가상 단자가 열려 있지 않아 링크를 만들 수 없습니다.">
        <source></source>
        <translation>No pseudo-terminal is open, so no link can be made.</translation>
    </message>
    <message id="%1 링크를 만들 수 없습니다">
        <source></source>
        <translation>Cannot make the link %1</translation>
    </message>
    <message id="줄 끝에 알 수 없는 내용이 있습니다: %1">
        <source></source>
        <translation>unexpected text at the end of the line: %1</translation>
    </message>
    <message id="%1에는 값이 %2개 있어야 합니다 (%3개 있음)">
        <source></source>
        <translation>%1 takes %2 values (%3 given)</translation>
    </message>
    <message id="%1의 %2: 정수가 아닙니다: %3">
        <source></source>
        <translation>%1 %2: not a whole number: %3</translation>
    </message>
    <message id="%1의 %2: %3은(는) %4부터 %5까지여야 합니다">
        <source></source>
        <translation>%1 %2: %3 must be from %4 to %5</translation>
    </message>
    <message id="보낼 글이 비어 있습니다">
        <source></source>
        <translation>the text to send is empty</translation>
    </message>
    <message id="hex 뒤에는 두 자리 16진수의 바이트만 옵니다: %1">
        <source></source>
        <translation>hex takes only bytes of two hex digits: %1</translation>
    </message>
    <message id="hex 뒤에 보낼 바이트가 없습니다">
        <source></source>
        <translation>hex has no bytes to send</translation>
    </message>
    <message id="wait 뒤에는 0부터 %1까지의 밀리초가 옵니다">
        <source></source>
        <translation>wait takes milliseconds from 0 to %1</translation>
    </message>
    <message id="경로가 비어 있습니다">
        <source></source>
        <translation>the path is empty</translation>
    </message>
    <message id="줄이 명령으로 시작해야 합니다">
        <source></source>
        <translation>a line must start with a command</translation>
    </message>
    <message id="알 수 없는 명령입니다: %1">
        <source></source>
        <translation>unknown command: %1</translation>
    </message>
    <message id="따옴표로 묶은 글이 있어야 합니다">
        <source></source>
        <translation>a text in double quotes is missing</translation>
    </message>
    <message id="알 수 없는 이스케이프입니다: %1">
        <source></source>
        <translation>unknown escape: %1</translation>
    </message>
    <message id="닫는 따옴표가 없습니다">
        <source></source>
        <translation>the closing quote is missing</translation>
    </message>
    <message id="알림">
        <source></source>
        <translation>told</translation>
    </message>
    <message id="포트 %1이(가) 끊어져 스크립트를 멈췄습니다.">
        <source></source>
        <translation>Port %1 was lost; the script stopped.</translation>
    </message>
    <message id="스크립트를 멈췄습니다.">
        <source></source>
        <translation>The script was stopped.</translation>
    </message>
    <message id="모듈이 답하지 않았습니다 (%1, %2번째 줄). 연결과 전원, 통신 속도를 확인하십시오.">
        <source></source>
        <translation>The module did not answer (%1, line %2). Check the connection, the power and the baud rate.</translation>
    </message>
    <message id="포트가 닫혀 답을 받지 못했습니다.">
        <source></source>
        <translation>The port closed before the answer came.</translation>
    </message>
    <message id="포트가 %1 bps로 바꾸기를 거부했습니다(%2).">
        <source></source>
        <translation>The port refused to change to %1 bps (%2).</translation>
    </message>
    <message id=" (1비트 BMP가 아님)">
        <source></source>
        <translation> (not a 1-bit BMP)</translation>
    </message>
    <message id=" (반전되어 보임)">
        <source></source>
        <translation> (shows inverted)</translation>
    </message>
    <message id="그림을 저장하지 못했습니다: %1">
        <source></source>
        <translation>Could not save the picture: %1</translation>
    </message>
    <message id="스크립트 실행...">
        <source></source>
        <translation>Run script...</translation>
    </message>
    <message id="멈춤">
        <source></source>
        <translation>Stop</translation>
    </message>
    <message id="명령 스크립트(.velix)를 골라 모듈에 보냅니다">
        <source></source>
        <translation>Choose a command script (.velix) and send it to the module</translation>
    </message>
    <message id="스크립트 진행">
        <source></source>
        <translation>Script progress</translation>
    </message>
    <message id="스크립트 실행">
        <source></source>
        <translation>Run script</translation>
    </message>
    <message id="명령 스크립트 (*.velix);;모든 파일 (*)">
        <source></source>
        <translation>Command scripts (*.velix);;All files (*)</translation>
    </message>
    <message id="스크립트 파일이 너무 큽니다 (%1바이트까지)">
        <source></source>
        <translation>The script file is too large (up to %1 bytes)</translation>
    </message>
    <message id="UTF-8 글이 아닙니다">
        <source></source>
        <translation>not UTF-8 text</translation>
    </message>
    <message id="다른 작업이 모듈과 주고받는 중이라 스크립트를 시작하지 않았습니다.">
        <source></source>
        <translation>Another exchange with the module is under way; the script was not started.</translation>
    </message>
    <message id="%1: 보낼 줄이 없습니다.">
        <source></source>
        <translation>%1: nothing to send.</translation>
    </message>
    <message id="%1 답: %2">
        <source></source>
        <translation>%1 answer: %2</translation>
    </message>
    <message id="%1 · 블록 %2/%3">
        <source></source>
        <translation>%1 · block %2/%3</translation>
    </message>
    <message id="스크립트 %1을(를) 끝까지 보냈습니다.">
        <source></source>
        <translation>Script %1 sent to its end.</translation>
    </message>
    <message id="스크립트 %1을(를) 끝까지 보냈습니다. 마지막 답: %2">
        <source></source>
        <translation>Script %1 sent to its end. Last answer: %2</translation>
    </message>
    <message id="스크립트로 저장...">
        <source></source>
        <translation>Save as script...</translation>
    </message>
    <message id="보낸 줄이 없어 스크립트로 저장할 것이 없습니다.">
        <source></source>
        <translation>No lines were sent: nothing to save as a script.</translation>
    </message>
    <message id="고른 줄에 보낸 줄이 없어 스크립트로 저장할 것이 없습니다.">
        <source></source>
        <translation>The selected lines hold nothing sent: nothing to save as a script.</translation>
    </message>
    <message id="명령 %1줄을 스크립트 %2에 저장했습니다.">
        <source></source>
        <translation>Saved %1 command lines to the script %2.</translation>
    </message>
    <message id="스크립트로 저장">
        <source></source>
        <translation>Save as script</translation>
    </message>
    <message id="BMP 다운로드: 폴더 %1">
        <source></source>
        <translation>BMP download: folder %1</translation>
    </message>
    <message id="BMP 직접 로드: 파일 %1, (%2,%3) 레이어 %4">
        <source></source>
        <translation>BMP direct load: file %1, (%2,%3) layer %4</translation>
    </message>
    <message id="기록">
        <source></source>
        <translation>noted</translation>
    </message>
    <message id="스크립트를 %1에 저장하지 못했습니다: %2">
        <source></source>
        <translation>Could not save the script to %1: %2</translation>
    </message>
    <message id="%1 · %2/%3바이트">
        <source></source>
        <translation>%1 · %2/%3 bytes</translation>
    </message>
    <message id="일반 파일이 아닙니다 (파이프나 장치는 읽지 않습니다)">
        <source></source>
        <translation>not a regular file (pipes and devices are not read)</translation>
    </message>
    <message id="포트를 여는 통신 속도 (모듈의 속도 가운데 하나, 기본 19200).">
        <source></source>
        <translation>The rate the port opens at (one of the module&apos;s rates, 19200 by default).</translation>
    </message>
    <message id="포트를 열지 않고 항목마다 보낼 바이트를 16진수로 한 줄씩 씁니다.">
        <source></source>
        <translation>Open no port; write the bytes of each item in hex, one line each.</translation>
    </message>
    <message id="스크립트 한 줄. 여러 번 쓸 수 있고, 파일들 사이에 놓인 차례대로 보냅니다.">
        <source></source>
        <translation>One line of script. May be given many times; sent in its place among the files.</translation>
    </message>
    <message id="스크립트 파일 (.velix), - 는 표준 입력. 파일도 -e 도 없으면 표준 입력을 읽습니다.">
        <source></source>
        <translation>Script files (.velix), - for standard input. Without files and -e, standard input is read.</translation>
    </message>
    <message id="PNG를 쓸 파일 (기본: 첫 스크립트의 이름에 .png, - 는 표준 출력).">
        <source></source>
        <translation>The PNG file to write (default: the first script&apos;s name with .png; - for standard output).</translation>
    </message>
    <message id="점 하나를 N x N 화소로 키웁니다 (1~8, 기본 1).">
        <source></source>
        <translation>Draw each dot as N x N pixels (1 to 8, 1 by default).</translation>
    </message>
    <message id="스크립트 파일 (.velix), - 는 표준 입력.">
        <source></source>
        <translation>Script files (.velix), - for standard input.</translation>
    </message>
    <message id="--baud %1: 모듈의 통신 속도가 아닙니다 (%2)">
        <source></source>
        <translation>--baud %1: not a rate of the module (%2)</translation>
    </message>
    <message id="--scale %1: 1부터 %2까지의 정수여야 합니다">
        <source></source>
        <translation>--scale %1: must be a whole number from 1 to %2</translation>
    </message>
    <message id="그릴 스크립트 파일을 적으십시오">
        <source></source>
        <translation>Name the script files to draw</translation>
    </message>
    <message id="표준 입력의 스크립트는 -o 로 PNG 파일을 정해야 합니다">
        <source></source>
        <translation>A script from standard input needs -o to name the PNG file</translation>
    </message>
    <message id="읽을 수 없습니다: %1">
        <source></source>
        <translation>cannot be read: %1</translation>
    </message>
    <message id="폴더가 아닙니다: %1">
        <source></source>
        <translation>not a folder: %1</translation>
    </message>
    <message id="블록 %1/%2 (%3%), 남은 시간 %4초">
        <source></source>
        <translation>block %1/%2 (%3%), %4 s left</translation>
    </message>
    <message id="%1 ms 기다림">
        <source></source>
        <translation>wait %1 ms</translation>
    </message>
    <message id="폴더 %1의 BMP 파일을 BmpImage.Rom으로 변환해 모듈에 다운로드">
        <source></source>
        <translation>convert the BMP files of the folder %1 to BmpImage.Rom and download it to the module</translation>
    </message>
    <message id="%1 뒤에 BMP 파일 %2 (%3 바이트)">
        <source></source>
        <translation>%1 followed by the BMP file %2 (%3 bytes)</translation>
    </message>
    <message id="지금 항목을 마치고 멈춥니다.">
        <source></source>
        <translation>Stopping once the item under way is out.</translation>
    </message>
    <message id="그림이 들어갈 상자 (점, 320x240까지). 모양을 지키며 맞춥니다. 기본 320x240.">
        <source></source>
        <translation>The box the picture fits into, in dots (up to 320x240), its shape kept. Default 320x240.</translation>
    </message>
    <message id="이 값(0~255)보다 어두운 회색이 검은 점이 됩니다. 기본 128.">
        <source></source>
        <translation>A grey darker than this (0 to 255) becomes a dark dot. Default 128.</translation>
    </message>
    <message id="문턱값 대신 오차 확산으로 회색을 점의 비율로 나타냅니다.">
        <source></source>
        <translation>Shows grey as a share of dark dots by error diffusion, instead of a threshold.</translation>
    </message>
    <message id="검은 점과 흰 점을 바꿉니다.">
        <source></source>
        <translation>Swaps dark and light dots.</translation>
    </message>
    <message id="Qt가 읽는 그림 (PNG, JPEG, GIF, BMP).">
        <source></source>
        <translation>A picture Qt reads (PNG, JPEG, GIF, BMP).</translation>
    </message>
    <message id="쓸 1비트 BMP 파일.">
        <source></source>
        <translation>The one-bit BMP file to write.</translation>
    </message>
    <message id="BMP 파일이 있는 폴더. 그 안에 BmpImage.Rom을 씁니다.">
        <source></source>
        <translation>The folder of BMP files; BmpImage.Rom is written in it.</translation>
    </message>
    <message id="그림 파일과 쓸 BMP 파일을 적으십시오: velix picture IN OUT.bmp">
        <source></source>
        <translation>name the picture and the BMP file to write: velix picture IN OUT.bmp</translation>
    </message>
    <message id="--size %1: 320x240까지의 너비x높이여야 합니다">
        <source></source>
        <translation>--size %1: must be WIDTHxHEIGHT up to 320x240</translation>
    </message>
    <message id="--threshold %1: 0부터 255까지의 정수여야 합니다">
        <source></source>
        <translation>--threshold %1: must be a whole number from 0 to 255</translation>
    </message>
    <message id="--threshold 와 --dither 는 함께 쓰지 않습니다">
        <source></source>
        <translation>--threshold and --dither do not go together</translation>
    </message>
    <message id="BMP 파일이 있는 폴더 하나를 적으십시오: velix convert FOLDER">
        <source></source>
        <translation>name one folder of BMP files: velix convert FOLDER</translation>
    </message>
    <message id="그림 준비...">
        <source></source>
        <translation>Prepare picture...</translation>
    </message>
    <message id="모듈에 보이는 모습">
        <source></source>
        <translation>As the module shows it</translation>
    </message>
    <message id="고른 파일">
        <source></source>
        <translation>Chosen file</translation>
    </message>
    <message id="변환할 크기">
        <source></source>
        <translation>Size to convert</translation>
    </message>
    <message id="%1: BMP가 아니라 변환하지 않습니다.">
        <source></source>
        <translation>%1: not a BMP, not converted.</translation>
    </message>
    <message id="(줄여서 보임)">
        <source></source>
        <translation>(shown reduced)</translation>
    </message>
    <message id="변환하면 %1 / %2 바이트">
        <source></source>
        <translation>To convert: %1 / %2 bytes</translation>
    </message>
    <message id="(모듈에 들어가지 않음)">
        <source></source>
        <translation>(does not fit the module)</translation>
    </message>
    <message id="그림 파일">
        <source></source>
        <translation>Pictures</translation>
    </message>
    <message id="그림 준비">
        <source></source>
        <translation>Prepare picture</translation>
    </message>
    <message id="그림 파일 열기">
        <source></source>
        <translation>Open picture</translation>
    </message>
    <message id="원본 파일">
        <source></source>
        <translation>Source file</translation>
    </message>
    <message id="열기...">
        <source></source>
        <translation>Open...</translation>
    </message>
    <message id="원본 크기">
        <source></source>
        <translation>Source size</translation>
    </message>
    <message id="크기 (점)">
        <source></source>
        <translation>Size (dots)</translation>
    </message>
    <message id="너비">
        <source></source>
        <translation>Width</translation>
    </message>
    <message id="높이">
        <source></source>
        <translation>Height</translation>
    </message>
    <message id="비율 유지">
        <source></source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message id="점 만들기">
        <source></source>
        <translation>Dots</translation>
    </message>
    <message id="문턱값">
        <source></source>
        <translation>Threshold</translation>
    </message>
    <message id="오차 확산 디더링">
        <source></source>
        <translation>Error-diffusion dithering</translation>
    </message>
    <message id="원본">
        <source></source>
        <translation>Source</translation>
    </message>
    <message id="파일 이름">
        <source></source>
        <translation>File name</translation>
    </message>
    <message id="저장">
        <source></source>
        <translation>Save</translation>
    </message>
    <message id="닫기">
        <source></source>
        <translation>Close</translation>
    </message>
    <message id="그림 파일이 아닙니다: %1">
        <source></source>
        <translation>Not a picture file: %1</translation>
    </message>
    <message id="그림을 읽을 수 없습니다: %1">
        <source></source>
        <translation>Cannot read the picture: %1</translation>
    </message>
    <message id="%1 x %2 점">
        <source></source>
        <translation>%1 x %2 dots</translation>
    </message>
    <message id="파일 이름을 폴더 구분 기호 없이 입력하십시오.">
        <source></source>
        <translation>Enter a file name without folder separators.</translation>
    </message>
    <message id="같은 이름의 폴더가 있습니다: %1">
        <source></source>
        <translation>A folder of that name exists: %1</translation>
    </message>
    <message id="%1 파일이 이미 있습니다. 바꿀까요?">
        <source></source>
        <translation>%1 already exists. Replace it?</translation>
    </message>
    <message id="저장하지 않았습니다. 파일은 그대로입니다.">
        <source></source>
        <translation>Not saved. The file is unchanged.</translation>
    </message>
    <message id="저장했습니다: %1 (%2 바이트)">
        <source></source>
        <translation>Saved: %1 (%2 bytes)</translation>
    </message>
    <message id="그림 준비 결과">
        <source></source>
        <translation>Prepare picture: result</translation>
    </message>
    <message id="%1 x %2 점, %3비트, 레코드 %4 바이트">
        <source></source>
        <translation>%1 x %2 dots, %3-bit, record %4 bytes</translation>
    </message>
    <message id="그림 준비...로 고치십시오.">
        <source></source>
        <translation>Fix it with Prepare picture...</translation>
    </message>
    <message id="(미리보기 없음)">
        <source></source>
        <translation>(no preview)</translation>
    </message>
    <message id="경로에 NUL 문자가 있습니다">
        <source></source>
        <translation>the path holds a NUL character</translation>
    </message>
    <message id="일반 파일이 아닙니다. 장치나 파이프는 파일로 바꾸지 않습니다.">
        <source></source>
        <translation>Not a regular file. A device or a pipe is not replaced by a file.</translation>
    </message>
    <message id="일반 파일도 파이프도 아닙니다 (장치는 읽지 않습니다)">
        <source></source>
        <translation>not a regular file or a pipe (devices are not read)</translation>
    </message>
    <message id="화면을 PNG로 만들지 못했습니다.">
        <source></source>
        <translation>Could not make the screen into a PNG.</translation>
    </message>
    <message id="모듈과 주고받는 중이라 포트를 바꾸지 않았습니다.">
        <source></source>
        <translation>The port was not changed: an exchange with the module is under way.</translation>
    </message>
    <message id="설정 파일 %1이(가) 보통 파일이 아니라서 읽지 않았습니다. 이번 실행에서 바꾼 설정은 저장되지 않습니다.">
        <source></source>
        <translation>The settings file %1 is not a regular file and was not read. Settings changed in this run will not be saved.</translation>
    </message>
    <message id="설정 파일 %1을(를) 읽을 수 없어 기본 설정으로 시작합니다.">
        <source></source>
        <translation>The settings file %1 cannot be read; starting with the default settings.</translation>
    </message>
    <message id="모듈과 주고받는 중입니다.">
        <source></source>
        <translation>An exchange with the module is under way.</translation>
    </message>
    <message id="Qt: 창 시스템 플러그인 (xcb, wayland, offscreen 등).">
        <source></source>
        <translation>Qt: the window system plugin (xcb, wayland, offscreen …).</translation>
    </message>
    <message id="Qt: 창 시스템 플러그인을 찾을 폴더.">
        <source></source>
        <translation>Qt: a folder to look for window system plugins in.</translation>
    </message>
    <message id="Qt: 데스크톱 테마.">
        <source></source>
        <translation>Qt: the desktop theme.</translation>
    </message>
    <message id="Qt: 더 읽어 들일 입력 장치 플러그인.">
        <source></source>
        <translation>Qt: one more input device plugin to load.</translation>
    </message>
    <message id="Qt: 첫 창의 크기와 위치.">
        <source></source>
        <translation>Qt: the size and place of the first window.</translation>
    </message>
    <message id="Qt: 창의 아이콘.">
        <source></source>
        <translation>Qt: the window&apos;s icon.</translation>
    </message>
    <message id="Qt: 첫 창의 제목.">
        <source></source>
        <translation>Qt: the first window&apos;s title.</translation>
    </message>
    <message id="Qt: 세션 관리자가 되살리는 세션.">
        <source></source>
        <translation>Qt: the session a session manager restores.</translation>
    </message>
    <message id="Qt: 위젯 스타일 (Fusion 등).">
        <source></source>
        <translation>Qt: the widget style (Fusion …).</translation>
    </message>
    <message id="Qt: 위젯에 입힐 스타일 시트 파일.">
        <source></source>
        <translation>Qt: a style sheet file for the widgets.</translation>
    </message>
    <message id="Qt (xcb): 창을 열 X 디스플레이.">
        <source></source>
        <translation>Qt (xcb): the X display to open the window on.</translation>
    </message>
    <message id="Qt (xcb): --qwindowgeometry 와 같습니다.">
        <source></source>
        <translation>Qt (xcb): the same as --qwindowgeometry.</translation>
    </message>
    <message id="Qt: 오른쪽에서 왼쪽으로 배치합니다.">
        <source></source>
        <translation>Qt: lays the window out right to left.</translation>
    </message>
    <message id="Qt: 끝날 때 남은 위젯의 수를 씁니다 (디버깅).">
        <source></source>
        <translation>Qt: writes how many widgets are left at the end (debugging).</translation>
    </message>
    <message id="Qt (xcb): 마우스와 키보드를 붙잡지 않습니다 (디버깅).">
        <source></source>
        <translation>Qt (xcb): never grabs the mouse or the keyboard (debugging).</translation>
    </message>
    <message id="Qt (xcb): 디버거 아래에서도 붙잡습니다 (디버깅).">
        <source></source>
        <translation>Qt (xcb): grabs them even under a debugger (debugging).</translation>
    </message>
    <message id="Qt (xcb): X 서버와 동기로 주고받습니다 (디버깅).">
        <source></source>
        <translation>Qt (xcb): talks to the X server synchronously (debugging).</translation>
    </message>
    <message id="도움말을 보이고 끝냅니다.">
        <source></source>
        <translation>Displays this help and exits.</translation>
    </message>
    <message id="--help 와 같습니다 (창이 없어 Qt의 창 옵션이 없습니다).">
        <source></source>
        <translation>The same as --help (no window, so none of Qt&apos;s window options).</translation>
    </message>
    <message id="--beside %1: 0부터 %2까지의 정수(화소)여야 합니다">
        <source></source>
        <translation>--beside %1: must be a whole number of pixels from 0 to %2</translation>
    </message>
    <message id="명령 스크립트(.velix)를 포트로 모듈에 보냅니다.">
        <source></source>
        <translation>Sends command scripts (.velix) to the module on a port.</translation>
    </message>
    <message id="명령 스크립트를 모듈 모형으로 그려 PNG로 씁니다.">
        <source></source>
        <translation>Draws command scripts with the module model into a PNG.</translation>
    </message>
    <message id="그림을 모듈이 보이는 1비트 BMP로 만듭니다.">
        <source></source>
        <translation>Makes a picture a one-bit BMP as the module shows it.</translation>
    </message>
    <message id="폴더의 BMP 파일로 이미지 파일 BmpImage.Rom을 씁니다.">
        <source></source>
        <translation>Writes a folder&apos;s image file BmpImage.Rom from its BMP files.</translation>
    </message>
    <message id="VELIX 그래픽 LCD 모듈의 명령 줄 도구.">
        <source></source>
        <translation>The command line of the VELIX graphic LCD module.</translation>
    </message>
    <message id="명령:">
        <source></source>
        <translation>Commands:</translation>
    </message>
    <message id="명령마다의 옵션은 velix COMMAND --help 로 볼 수 있습니다.">
        <source></source>
        <translation>Each command&apos;s options: velix COMMAND --help.</translation>
    </message>
    <message id="다른 명령은 velix --help 로 볼 수 있습니다.">
        <source></source>
        <translation>The other commands: velix --help.</translation>
    </message>
    <message id="모듈이 멈춘 작업을 버릴 때까지 스크립트를 시작하지 않았습니다.">
        <source></source>
        <translation>The script was not started: the module is still giving up what was stopped.</translation>
    </message>
    <message id="모듈이 다운로드 요청에 답하지 않았습니다. 모듈이 방금 멈춘 다운로드나 로드를 아직 버리지 않았을 수 있습니다. 모듈의 전원을 껐다 켠 뒤 다시 다운로드하십시오.">
        <source></source>
        <translation>The module did not answer the download request. It may still be inside the download or load stopped just before. Switch the module off and on, then download again.</translation>
    </message>
    <message id="모듈이 BMP 직접 로드를 버리기를 기다립니다… 남은 시간 %1초">
        <source></source>
        <translation>Waiting for the module to give up the direct BMP load… %1 s left</translation>
    </message>
    <message id="모듈이 끊긴 명령을 버리기를 기다립니다… 남은 시간 %1초">
        <source></source>
        <translation>Waiting for the module to give up the command cut off… %1 s left</translation>
    </message>
    <message id="모듈이 다운로드를 끝내기를 기다립니다… 남은 시간 %1초">
        <source></source>
        <translation>Waiting for the module to end the download… %1 s left</translation>
    </message>
    <message id="BMP 직접 로드를 멈췄습니다. 모듈은 아직 그림의 %1 바이트를 기다립니다. 아무것도 받지 않고 %2초가 지나면 모듈이 이 로드를 버리니, 그때까지 기다립니다. 그 뒤에도 모듈이 답하지 않거나 화면이 어긋나면 모듈의 전원을 껐다 켜십시오.">
        <source></source>
        <translation>Direct BMP load stopped. The module still waits for %1 bytes of the picture; it gives the load up after %2 s without a byte, so this waits until then. If the module still does not answer afterwards, or the screen is wrong, switch the module off and on.</translation>
    </message>
    <message id="보내기를 바로 멈춥니다.">
        <source></source>
        <translation>Stopping the sending now.</translation>
    </message>
    <message id="라이선스: MIT">
        <source></source>
        <translation>License: MIT</translation>
    </message>
    <message id="Qt %1 위에서 실행 중">
        <source></source>
        <translation>Running on Qt %1</translation>
    </message>
    <message id="%1 정보">
        <source></source>
        <translation>About %1</translation>
    </message>
    <message id="%1 (%2)">
        <source></source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="열 직렬 포트 (예: /dev/ttyUSB0, COM3). 없으면 지난번 포트, 그다음 첫 USB 직렬 어댑터, 그다음 실행 중인 에뮬레이터, 그다음 /dev/ttyS0">
        <source></source>
        <translation>Serial port to open (e.g. /dev/ttyUSB0, COM3). Without it: the port chosen last time, then the first USB serial adapter, then a running emulator, then /dev/ttyS0</translation>
    </message>
    <message id="통신 모니터를 열고 닫습니다">
        <source></source>
        <translation>Opens and closes the traffic monitor</translation>
    </message>
    <message id="프로그램을 끝냅니다">
        <source></source>
        <translation>Quits the program</translation>
    </message>
    <message id="프로그램의 버전과 라이선스를 봅니다">
        <source></source>
        <translation>Shows the program&apos;s version and licence</translation>
    </message>
    <message id="스크립트를 멈춥니다">
        <source></source>
        <translation>Stops the script</translation>
    </message>
    <message id="정보">
        <source></source>
        <translation>About</translation>
    </message>
    <message id="프로그램 정보">
        <source></source>
        <translation>About the program</translation>
    </message>
    <message id="(다시 누르거나 %1: 멈춤)">
        <source></source>
        <translation>(click again or %1: stop)</translation>
    </message>
    <message id="열 권한이 없습니다. 장치가 root 그룹의 것이라 그룹에 들어서는 열 수 없습니다: 관리자에게 장치의 권한을 청하십시오">
        <source></source>
        <translation>No permission to open it. The device belongs to the group root, so joining a group will not help: ask the administrator for access to the device</translation>
    </message>
    <message id="%1의 %2: %3은(는) 고를 수 있는 통신 속도가 아닙니다 (%4)">
        <source></source>
        <translation>%1 %2: %3 is not a rate that can be chosen (%4)</translation>
    </message>
    <message id="%1는 load 줄로 씁니다: load 파일 X Y 레이어">
        <source></source>
        <translation>%1 is written as a load line: load FILE X Y LAYER</translation>
    </message>
    <message id="%1부터 %2까지">
        <source></source>
        <translation>%1 to %2</translation>
    </message>
    <message id="따옴표로 싼 텍스트 하나, 코드 페이지 949로 보내고 0 바이트로 닫습니다">
        <source></source>
        <translation>one quoted text, sent in code page 949 and closed by a 0 byte</translation>
    </message>
    <message id="BMP 파일 하나; 스크립트는 load 줄로 보냅니다 (X Y 레이어가 없으면 %1 %2 %3)">
        <source></source>
        <translation>one BMP file; a script sends it with a load line (X Y LAYER are %1 %2 %3 when left out)</translation>
    </message>
    <message id="%1바이트: 모듈 수신 버퍼의 빈 바이트 수, 낮은 바이트 먼저">
        <source></source>
        <translation>%1 bytes: the free bytes of the module&apos;s receive buffer, low byte first</translation>
    </message>
    <message id="%1바이트: 모듈의 식별 (이름 글자와 버전)">
        <source></source>
        <translation>%1 bytes: the module&apos;s identification (its letter and its version)</translation>
    </message>
    <message id="이어서: %1">
        <source></source>
        <translation>Then: %1</translation>
    </message>
    <message id="답: %1">
        <source></source>
        <translation>Answer: %1</translation>
    </message>
    <message id="예: %1">
        <source></source>
        <translation>Example: %1</translation>
    </message>
    <message id="출력 형식: text (기본), markdown 또는 man (문서와 설명서 페이지를 만드는 빌드가 씁니다).">
        <source></source>
        <translation>Output form: text (the default), markdown or man (which the build uses to write the documentation and the manual page).</translation>
    </message>
    <message id="명령의 두 글자 (LI, 소문자도 됩니다). 없으면 모든 명령입니다.">
        <source></source>
        <translation>A command&apos;s two letters (LI, or in lower case). Without them, every command.</translation>
    </message>
    <message id="명령">
        <source></source>
        <translation>Command</translation>
    </message>
    <message id="하는 일">
        <source></source>
        <translation>What it does</translation>
    </message>
    <message id="매개변수">
        <source></source>
        <translation>Parameters</translation>
    </message>
    <message id="예">
        <source></source>
        <translation>Example</translation>
    </message>
    <message id="--format %1 은(는) 모든 명령을 씁니다: 명령의 글자를 빼십시오">
        <source></source>
        <translation>--format %1 writes every command: leave out the letters</translation>
    </message>
    <message id="--format %1: text, markdown 또는 man 이어야 합니다">
        <source></source>
        <translation>--format %1: must be text, markdown or man</translation>
    </message>
    <message id="%1: 모듈에 그런 명령이 없습니다 (velix commands 가 모두 보입니다)">
        <source></source>
        <translation>%1: the module has no such command (velix commands lists them all)</translation>
    </message>
    <message id="모듈의 명령을 보입니다: 두 글자, 하는 일, 매개변수와 그 범위, 스크립트의 예 한 줄.">
        <source></source>
        <translation>Lists the module&apos;s commands: the two letters, what each does, its parameters with their ranges, and one example line of a script.</translation>
    </message>
    <message id="명령이 없습니다: send, render, picture, convert 또는 commands">
        <source></source>
        <translation>no command: send, render, picture, convert or commands</translation>
    </message>
    <message id="예상 화면">
        <source></source>
        <translation>Expected screen</translation>
    </message>
    <message id="다시 시작">
        <source></source>
        <translation>Reset</translation>
    </message>
    <message id="모듈을 막 켰을 때처럼 빈 화면에서 다시 시작합니다">
        <source></source>
        <translation>Starts again from an empty screen, as the module is just after power-up</translation>
    </message>
    <message id="PNG로 저장...">
        <source></source>
        <translation>Save as PNG...</translation>
    </message>
    <message id="화면 편집기에서 열 명령 스크립트 (.velix)">
        <source></source>
        <translation>A command script (.velix) to open in the screen editor</translation>
    </message>
    <message id="스크립트는 하나만 열 수 있습니다: %1">
        <source></source>
        <translation>Only one script can be opened: %1</translation>
    </message>
    <message id="화면 편집기를 엽니다">
        <source></source>
        <translation>Opens the screen editor</translation>
    </message>
    <message id="다른 이름으로 저장...">
        <source></source>
        <translation>Save as...</translation>
    </message>
    <message id="PNG로 내보내기...">
        <source></source>
        <translation>Export PNG...</translation>
    </message>
    <message id="보내기">
        <source></source>
        <translation>Send</translation>
    </message>
    <message id="X %1, Y %2">
        <source></source>
        <translation>X %1, Y %2</translation>
    </message>
    <message id="화면을 누르면 점의 X Y를, 끌면 X1 Y1 X2 Y2를 씁니다.">
        <source></source>
        <translation>Click the screen to write a dot&apos;s X Y, drag to write X1 Y1 X2 Y2.</translation>
    </message>
    <message id="제목 없음">
        <source></source>
        <translation>Untitled</translation>
    </message>
    <message id="화면 편집기">
        <source></source>
        <translation>Screen editor</translation>
    </message>
    <message id="%1에 저장하지 않은 변경이 있습니다. 저장하시겠습니까?">
        <source></source>
        <translation>%1 has changes that are not saved. Save them?</translation>
    </message>
    <message id="스크립트 열기">
        <source></source>
        <translation>Open script</translation>
    </message>
    <message id="%1에 저장했습니다.">
        <source></source>
        <translation>Saved to %1.</translation>
    </message>
    <message id="스크립트 저장">
        <source></source>
        <translation>Save script</translation>
    </message>
    <message id="스크립트에 오류가 있어 PNG로 내보내지 않았습니다: %1">
        <source></source>
        <translation>The script has an error, so no PNG was exported: %1</translation>
    </message>
    <message id="PNG로 내보내기">
        <source></source>
        <translation>Export PNG</translation>
    </message>
    <message id="PNG 그림 (*.png)">
        <source></source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message id="화면을 %1에 저장했습니다.">
        <source></source>
        <translation>Saved the screen to %1.</translation>
    </message>
    <message id="예상 화면을 PNG로 저장">
        <source></source>
        <translation>Save the expected screen as PNG</translation>
    </message>
    <message id="PNG 그림 (*.png);;모든 파일 (*)">
        <source></source>
        <translation>PNG pictures (*.png);;All files (*)</translation>
    </message>
    <message id="예상 화면을 열고 닫습니다">
        <source></source>
        <translation>Opens and closes the expected screen</translation>
    </message>
    <message id="포트를 열기 전부터 모듈이 무언가를 보이고 있었을 수 있습니다.">
        <source></source>
        <translation>The module may have been showing something before the port was opened.</translation>
    </message>
    <message id="포트가 끊겨 보내던 바이트가 모듈에 닿지 않았을 수 있습니다.">
        <source></source>
        <translation>The port was lost; bytes on their way may not have reached the module.</translation>
    </message>
    <message id="보내던 바이트의 일부가 다 쓰이지 않았거나 버려졌습니다.">
        <source></source>
        <translation>Some bytes were not written whole or were thrown away before they left.</translation>
    </message>
    <message id="모듈이 듣는 것과 다른 속도로 보낸 바이트가 있습니다.">
        <source></source>
        <translation>Some bytes went at a rate the module was not listening at.</translation>
    </message>
    <message id="모듈의 화면과 다를 수 있습니다: %1 모듈을 다시 켰다면 '%2'을(를) 누르십시오.">
        <source></source>
        <translation>This may differ from the module&apos;s screen: %1 If you have switched the module off and on, press &apos;%2&apos;.</translation>
    </message>
    <message id="글자">
        <source></source>
        <translation>text</translation>
    </message>
    <message id="텍스트 레이어에 글자 (따옴표 안에)">
        <source></source>
        <translation>text on the text layer (in quotes)</translation>
    </message>
    <message id="바이트 그대로: 16진수 두 자리씩">
        <source></source>
        <translation>bytes as they are: two hex digits each</translation>
    </message>
    <message id="한 글자 지우기">
        <source></source>
        <translation>erase one character</translation>
    </message>
    <message id="기다리기: ms 0~%1">
        <source></source>
        <translation>pause: ms 0~%1</translation>
    </message>
    <message id="폴더의 그림을 이미지 파일로 다운로드 (폴더는 따옴표 안에)">
        <source></source>
        <translation>download a folder&apos;s pictures as an image file (the folder in quotes)</translation>
    </message>
    <message id="BMP 직접 로드: 따옴표 안의 파일, x y layer (없으면 0 0 2)">
        <source></source>
        <translation>direct BMP load: the file in quotes, x y layer (0 0 2 when left out)</translation>
    </message>
    <message id="모듈 화면">
        <source></source>
        <translation>Module screen</translation>
    </message>
    <message id="스크립트">
        <source></source>
        <translation>Script</translation>
    </message>
    <message id="모듈 번호: %1">
        <source></source>
        <translation>Unit: %1</translation>
    </message>
    <message id="보낸 바이트: %1">
        <source></source>
        <translation>Bytes sent: %1</translation>
    </message>
    <message id="보고서를 저장하지 못했습니다: %1">
        <source></source>
        <translation>Could not save the report: %1</translation>
    </message>
    <message id="--port %1: 맞는 포트가 없습니다">
        <source></source>
        <translation>--port %1: no port matches</translation>
    </message>
    <message id="--port %1: %2과(와) 같은 장치입니다. 한 장치에는 한 번만 보냅니다">
        <source></source>
        <translation>--port %1: the same device as %2. One device, one run</translation>
    </message>
    <message id="열 수 있는 포트가 없습니다.">
        <source></source>
        <translation>No port could be opened.</translation>
    </message>
    <message id="여는 중">
        <source></source>
        <translation>opening</translation>
    </message>
    <message id="포트를 기다립니다: %1/%2">
        <source></source>
        <translation>waiting for ports: %1 of %2</translation>
    </message>
    <message id="모듈을 빼십시오: 포트 %1개가 남았습니다">
        <source></source>
        <translation>take the modules out: %1 ports still there</translation>
    </message>
    <message id="%1초">
        <source></source>
        <translation>%1 s</translation>
    </message>
    <message id="%1: 성공, %2">
        <source></source>
        <translation>%1: ok, %2</translation>
    </message>
    <message id="%1: 실패, %2">
        <source></source>
        <translation>%1: failed, %2</translation>
    </message>
    <message id="모듈 %1개: 성공 %2">
        <source></source>
        <translation>%1 modules: %2 ok</translation>
    </message>
    <message id="포트 1개: 성공 %1">
        <source></source>
        <translation>1 port: %1 ok</translation>
    </message>
    <message id="포트 %1개: 성공 %2">
        <source></source>
        <translation>%1 ports: %2 ok</translation>
    </message>
    <message id=", 실패 %1: %2">
        <source></source>
        <translation>, %1 failed: %2</translation>
    </message>
    <message id="줄 %1/%2">
        <source></source>
        <translation>line %1 of %2</translation>
    </message>
    <message id="블록 %1/%2">
        <source></source>
        <translation>block %1 of %2</translation>
    </message>
    <message id="PATH 포트로 보냅니다. 없으면 첫 USB 직렬 어댑터, 그다음 /dev/ttyS0. 여러 번 쓰면 모든 포트에 한꺼번에 보내고, *, ?, [ 가 든 패턴은 맞는 포트 모두입니다.">
        <source></source>
        <translation>Sends to port PATH; without it, the first USB serial adapter, then /dev/ttyS0. Given more than once, sends to every port at the same time; a pattern with *, ? or [ stands for every port it matches.</translation>
    </message>
    <message id="포트마다의 결과를 JSON 파일 FILE에 씁니다 (전부 쓰거나 하나도 쓰지 않음).">
        <source></source>
        <translation>Writes each port's result to the JSON file FILE (whole or not at all).</translation>
    </message>
    <message id="포트마다의 결과를 JUnit XML 보고서 FILE에 씁니다.">
        <source></source>
        <translation>Writes each port's result to FILE as a JUnit XML report.</translation>
    </message>
    <message id="--port 가 가리키는 포트가 N개 있을 때까지 기다려 보내고, 모두 빠지면 다음 모듈들을 기다립니다. Ctrl+C까지 되풀이합니다.">
        <source></source>
        <translation>Waits until N of the ports --port names are present, sends, and once they are all gone waits for the next modules; again and again until Ctrl+C.</translation>
    </message>
    <message id="--wait-for-ports %1: 1 이상의 정수가 아닙니다">
        <source></source>
        <translation>--wait-for-ports %1: not a whole number of 1 or more</translation>
    </message>
    <message id="--wait-for-ports 는 기다릴 포트를 --port 로 정해야 합니다">
        <source></source>
        <translation>--wait-for-ports needs --port to name the ports to wait for</translation>
    </message>
    <message id="보고서를 쓰려면 --port 로 포트를 정해야 합니다">
        <source></source>
        <translation>a report needs --port to name the ports</translation>
    </message>
</context>
</TS>
