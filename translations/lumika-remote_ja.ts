<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>lumika_remote</name>
    <message>
        <source>unknown command: %1</source>
        <translation>知らないコマンドです: %1</translation>
    </message>
    <message>
        <source>wrong arguments for %1</source>
        <translation>%1 の引数が正しくありません</translation>
    </message>
    <message>
        <source>Sends one command to the running simulator&apos;s control interface and prints its answer.
Commands: route N, step, back, clear [on|off], lateNight [on|off],
broadcast next|back|stop, stopRequest, zoom PERCENT.</source>
        <translation>動いているシミュレーターのリモート操作にコマンドを一つ送り、その答えを表示します。
コマンド: route 系統番号, step, back, clear [on|off], lateNight [on|off],
broadcast next|back|stop, stopRequest, zoom 倍率(%)。</translation>
    </message>
    <message>
        <source>The port (default: the one in remote.ini).</source>
        <translation>ポート番号 (省略時は remote.ini のもの)。</translation>
    </message>
    <message>
        <source>The preferences file holding the token.</source>
        <translation>トークンを保存している設定ファイル。</translation>
    </message>
    <message>
        <source>The command and its argument.</source>
        <translation>コマンドとその引数。</translation>
    </message>
    <message>
        <source>no token in %1: start the simulator with --listen PORT once</source>
        <translation>%1 にトークンがありません。一度 --listen ポート番号 を付けてシミュレーターを起動してください</translation>
    </message>
    <message>
        <source>not a port: %1</source>
        <translation>ポート番号ではありません: %1</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation>拒否されました: %1</translation>
    </message>
    <message>
        <source>closed: %1</source>
        <translation>接続が閉じられました: %1</translation>
    </message>
    <message>
        <source>cannot connect to port %1: %2</source>
        <translation>ポート %1 に接続できません: %2</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>応答がありません</translation>
    </message>
</context>
</TS>
