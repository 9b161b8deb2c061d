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
    <message>
        <source>%1 of %2 s, %3× real time</source>
        <translation>%1 / %2 秒、実時間の %3 倍</translation>
    </message>
    <message>
        <source>cancelled; nothing written</source>
        <translation>中止しました。何も書き出していません</translation>
    </message>
    <message>
        <source>Writes the route run as a video: .mp4 (H.264, AAC), .webm (VP9, Opus) or .mkv (lossless).</source>
        <translation>系統の運行を動画に書き出します: .mp4 (H.264、AAC)、.webm (VP9、Opus) または .mkv (可逆圧縮)。</translation>
    </message>
    <message>
        <source>Video: 30 or 60 frames per second (default 30).</source>
        <translation>動画: 毎秒 30 または 60 フレーム (既定 30)。</translation>
    </message>
    <message>
        <source>Video: how long each stop is shown, in ms, a list for the stops in order, the last for the rest (default 10000).</source>
        <translation>動画: 各停留所を表示する時間 (ミリ秒)。停留所順にコンマで並べ、最後の値が残りの停留所に続きます (既定 10000)。</translation>
    </message>
    <message>
        <source>Video: begin with the lamp test.</source>
        <translation>動画: ランプテストから始めます。</translation>
    </message>
    <message>
        <source>Video: the board, chimes and folders of this settings file (default: the defaults, no sound).</source>
        <translation>動画: この設定ファイルの表示器、チャイム、フォルダーを使います (既定: 初期設定、音なし)。</translation>
    </message>
    <message>
        <source>the installed FFmpeg has no encoder for %1; install one (Debian: libavcodec59 with libx264) or choose another kind of file</source>
        <translation>インストールされている FFmpeg には %1 のエンコーダーがありません。インストールするか (Debian: libavcodec59 と libx264)、別の種類のファイルを選んで下さい</translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: 書き込めません: %2</translation>
    </message>
    <message>
        <source>frames per second must be 30 or 60</source>
        <translation>毎秒のフレーム数は 30 か 60 です</translation>
    </message>
    <message>
        <source>a dwell time is 1 ms to one hour</source>
        <translation>停留所の表示時間は 1 ミリ秒から 1 時間までです</translation>
    </message>
    <message>
        <source>%1: cannot read the settings</source>
        <translation>%1: 設定ファイルを読めません</translation>
    </message>
    <message>
        <source>Writes the route run as an animated picture: .gif or .apng (no sound).</source>
        <translation>系統の運行をアニメーション画像に書き出します: .gif または .apng (音なし)。</translation>
    </message>
    <message>
        <source>Video: the progress as lines &quot;progress DONE TOTAL&quot; (frames) on standard output.</source>
        <translation>動画: 進み具合を「progress 済み 全体」(フレーム数) の行で標準出力に書きます。</translation>
    </message>
    <message>
        <source>%1: the name must end in .mp4 (H.264 and AAC), .webm (VP9 and Opus), .mkv (lossless), .gif or .apng (animated pictures)</source>
        <translation>%1: ファイル名の末尾は .mp4 (H.264 と AAC)、.webm (VP9 と Opus)、.mkv (可逆圧縮)、.gif か .apng (アニメーション画像) のいずれかにして下さい</translation>
    </message>
    <message>
        <source>Video: each stop ends with the broadcast&apos;s next announcement (its chime and the line spoken, from the route&apos;s script) and steps when the line says so, instead of a plain data step.</source>
        <translation>動画: 各停留所の最後に、データ送りの代わりに放送の次の案内 (系統の放送用データから、チャイムと読み上げ) を入れ、その行の指定があれば運賃を送ります。</translation>
    </message>
    <message>
        <source>route %1 has no broadcast script (%2tp.csv in %3)</source>
        <translation>系統 %1 の放送用データがありません (%3 の %2tp.csv)</translation>
    </message>
</context>
</TS>
