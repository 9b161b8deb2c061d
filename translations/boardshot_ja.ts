<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>boardshot</name>
    <message>
        <source>Writes the fare board as PNG files, one per stop of a route.</source>
        <translation>運賃表示器を PNG ファイルに書き出します。系統の停留所ごとに 1 枚です。</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>このヘルプを表示します。</translation>
    </message>
    <message>
        <source>The route number.</source>
        <translation>系統番号。</translation>
    </message>
    <message>
        <source>Where N.hy3 lies (default: the current folder).</source>
        <translation>N.hy3 のあるフォルダー（既定は現在のフォルダー）。</translation>
    </message>
    <message>
        <source>A stop to take, from 1; repeat for more (default: every stop).</source>
        <translation>書き出す停留所（1 から）。複数なら繰り返します（既定はすべての停留所）。</translation>
    </message>
    <message>
        <source>100, 150, 200, 300 or 400 (default 100).</source>
        <translation>100、150、200、300、400 のどれか（既定は 100）。</translation>
    </message>
    <message>
        <source>Folder for the files (default: current).</source>
        <translation>ファイルを書き出すフォルダー（既定は現在のフォルダー）。</translation>
    </message>
    <message>
        <source>How long a scrolling stop name has run (default 2500).</source>
        <translation>スクロールする停留所名を流しておく時間（ミリ秒、既定は 2500）。</translation>
    </message>
    <message>
        <source>Without --route: the documentation&apos;s pictures.</source>
        <translation>--route なしのとき: 説明書の画像。</translation>
    </message>
    <message>
        <source>usage: boardshot --route N [options]  or  boardshot FARE_FOLDER ROUTE STEPS OUT_PREFIX</source>
        <translation>使い方: boardshot --route N [オプション]  または  boardshot FARE_FOLDER ROUTE STEPS OUT_PREFIX</translation>
    </message>
    <message>
        <source>numbers are expected</source>
        <translation>数値を指定してください</translation>
    </message>
    <message>
        <source>zoom must be one of 100, 150, 200, 300, 400 (percent)</source>
        <translation>倍率は 100、150、200、300、400（パーセント）のどれかです</translation>
    </message>
    <message>
        <source>the scroll time must not be negative</source>
        <translation>スクロールの時間は負にできません</translation>
    </message>
    <message>
        <source>the route number is one to five digits</source>
        <translation>路線番号は 1～5 桁の数字です</translation>
    </message>
    <message>
        <source>stops are counted from 1</source>
        <translation>停留所は 1 から数えます</translation>
    </message>
    <message>
        <source>%1: cannot make the folder</source>
        <translation>%1: フォルダーを作れません</translation>
    </message>
    <message>
        <source>route %1 has %2 stops; there is no stop %3</source>
        <translation>系統 %1 の停留所は %2 か所で、停留所 %3 はありません</translation>
    </message>
</context>
</TS>
