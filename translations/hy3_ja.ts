<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>csvrows</name>
    <message>
        <source>quoted field is not closed</source>
        <translation>引用符で始まった項目が閉じていません</translation>
    </message>
    <message>
        <source>text after the closing quote</source>
        <translation>閉じる引用符のあとに文字があります</translation>
    </message>
    <message>
        <source>a quote inside an unquoted field (quote the whole field and double the quote)</source>
        <translation>引用符で囲んでいない項目の中に引用符があります（項目全体を引用符で囲み、中の引用符は二つ重ねてください）</translation>
    </message>
    <message>
        <source>more than %1 fields on a line</source>
        <translation>1 行の項目が %1 個を超えています</translation>
    </message>
    <message>
        <source>: not UTF-8 nor Shift-JIS (code page 932) text</source>
        <translation>: UTF-8 でも Shift-JIS（コードページ 932）でもないテキストです</translation>
    </message>
</context>
<context>
    <name>faretable</name>
    <message>
        <source>this table seems to be separated by tabs; save it as CSV, with commas between the cells</source>
        <translation>この表はタブ区切りのようです。セルの間をコンマで区切った CSV で保存してください</translation>
    </message>
    <message>
        <source>this table seems to be separated by semicolons; save it as CSV, with commas between the cells</source>
        <translation>この表はセミコロン区切りのようです。セルの間をコンマで区切った CSV で保存してください</translation>
    </message>
    <message>
        <source>: empty; a fare table starts with a header row of stop names</source>
        <translation>: 空です。運賃表は停留所名を並べた見出し行で始まります</translation>
    </message>
    <message>
        <source>the header names %1 stops but %2 rows follow; the header is 停留所,整理券, then each stop&apos;s name</source>
        <translation>見出し行の停留所は %1 か所ですが、続く行は %2 行です。見出し行は 停留所,整理券, のあとに各停留所の名前です</translation>
    </message>
    <message>
        <source>%1 but column %2 of the header says %3; rows and columns list the same stops in the same order</source>
        <translation>%1 ですが、見出し行の %2 列目は %3 です。行と列には同じ停留所を同じ順に並べます</translation>
    </message>
    <message>
        <source>a cell beyond the last stop&apos;s column %1</source>
        <translation>最後の停留所の列（%1 列目）より右にセルがあります</translation>
    </message>
    <message>
        <source>: %1 stops; a route holds at most %2</source>
        <translation>: 停留所が %1 か所あります。1 系統は %2 か所までです</translation>
    </message>
    <message>
        <source>%1 is not a whole number of yen</source>
        <translation>%1 は円単位の整数ではありません</translation>
    </message>
    <message>
        <source>%1 is outside 0..%2%3</source>
        <translation>%1 は 0～%2%3 の範囲外です</translation>
    </message>
    <message>
        <source>%1 between %2 and %3, but %4 on line %5, column %6; fill one half of the table or make both agree</source>
        <translation>%2 と %3 の間が %1 ですが、%5 行目 %6 列目では %4 です。表の片側だけを埋めるか、両側を一致させてください</translation>
    </message>
    <message>
        <source>%1 is not a ticket number; leave it empty (or 0) where no new ticket is issued</source>
        <translation>%1 は整理券番号ではありません。新しい整理券を出さない停留所は空欄（または 0）にします</translation>
    </message>
    <message>
        <source>ticket number %1: the board has %2 fare cells, ticket numbers 1–%2</source>
        <translation>整理券番号 %1: 表示器の運賃欄は %2 個で、整理券番号は 1～%2 です</translation>
    </message>
    <message>
        <source>: lists other stops than %1; both tables list the same stops in the same order</source>
        <translation>: %1 と停留所が違います。両方の表に同じ停留所を同じ順に並べます</translation>
    </message>
    <message>
        <source>ticket %1, but %2 gives %3 ticket %4</source>
        <translation>整理券 %1 ですが、%2 では %3 は整理券 %4 です</translation>
    </message>
    <message>
        <source>no fare from %1 (ticket %2) to %3</source>
        <translation>%1（整理券 %2）から %3 までの運賃がありません</translation>
    </message>
    <message>
        <source>ticket %1 is issued at %2 and %3, whose fares to %4 differ (%5, %6); the board shows %5</source>
        <translation>整理券 %1 は %2 と %3 で出ますが、%4 までの運賃が違います（%5 と %6）。表示器には %5 を出します</translation>
    </message>
    <message>
        <source>, what the two small digit cells can show</source>
        <translation>（小さな 2 桁の数字で出せる範囲）</translation>
    </message>
    <message>
        <source>: section %1 (%2), column %3: </source>
        <translation>: 区間 %1（%2）、%3 列目: </translation>
    </message>
    <message>
        <source>ticket %1; a fare table has ticket numbers 1–%2 only</source>
        <translation>整理券 %1 です。運賃表の整理券番号は 1～%2 だけです</translation>
    </message>
    <message>
        <source>%1; a fare table has no place for this column</source>
        <translation>%1 です。この列は運賃表に置く場所がありません</translation>
    </message>
    <message>
        <source>%1 for ticket %2, which no stop before this one issues; not a triangular table</source>
        <translation>整理券 %2 に %1 がありますが、この停留所より前にこの整理券を出す停留所がありません。三角形の運賃表になりません</translation>
    </message>
</context>
<context>
    <name>hy3</name>
    <message>
        <source>dump     prints the fare table as the simulator loads it from FILE.hy3, as
         JSON: {&quot;records&quot;: N, &quot;rows&quot;: [{&quot;section&quot;: 1, &quot;name&quot;: &quot;...&quot;,
         &quot;ticket&quot;: 0, &quot;columns&quot;: [c1, ..., c150]}, ...]} with one row per
         section 1 to N (none when N &lt;= 0).
</source>
        <translation>dump     シミュレーターが FILE.hy3 から読み込む運賃テーブルを JSON で表示します:
         {&quot;records&quot;: N, &quot;rows&quot;: [{&quot;section&quot;: 1, &quot;name&quot;: &quot;...&quot;, &quot;ticket&quot;: 0,
         &quot;columns&quot;: [c1, ..., c150]}, ...]}。区間 1 から N まで 1 区間 1 行です
         （N &lt;= 0 のときは行なし）。
</translation>
    </message>
    <message>
        <source>check    reads a fare file, a fare table or a route CSV and prints what may
         be wrong in it: lines with fewer fields than the others, fields that
         look as if another separator was used, fewer than two stops, ticket
         numbers that go backwards, fares that fall as the bus goes on, small
         numbers two digit cells cannot show; and, as notes, the names that
         scroll on the board. A fare table is checked as from-table reads it
         (--small and --joined-by as there). Exit code 0 when there is no
         warning, 1 when there is one (or the file cannot be read).
</source>
        <translation>check    運賃ファイル、運賃表、系統 CSV を読み、気をつけたいところを表示します:
         ほかより項目の少ない行、別の区切り文字で保存したらしい項目、2 つに満たない
         停留所、戻る整理券番号、先へ進むと下がる運賃、2 桁に収まらない小さな数字。
         注として、表示器でスクロールする名前も挙げます。運賃表は from-table と
         同じように読んで調べます（--small と --joined-by も同じ）。警告がなければ
         終了コード 0、あれば（またはファイルが読めなければ）1 です。
</translation>
    </message>
    <message>
        <source>to-csv   writes the sections the simulator loads from IN.hy3 as CSV.
</source>
        <translation>to-csv   シミュレーターが IN.hy3 から読み込む区間を CSV に書き出します。
</translation>
    </message>
    <message>
        <source>from-csv writes the sections of IN.csv as a fare file. A route needs at
         least two sections (the simulator starts at section 1 and never at
         the last one), so an empty CSV or one of a single line is refused;
         --allow-short writes it anyway, to try the simulator&apos;s refusals.
         The warnings of check go to standard error; --strict writes
         nothing when there is one.
</source>
        <translation>from-csv IN.csv の区間を運賃ファイルに書き出します。系統には 2 区間以上が必要な
         ので（シミュレーターは区間 1 から始め、最後の区間からは始めません）、空の
         CSV や 1 行だけの CSV は受け付けません。--allow-short を付けると、
         シミュレーターの拒否を試せるようそれでも書き出します。check の警告は標準
         エラー出力に出ます。--strict を付けると、警告があれば何も書き出しません。
</translation>
    </message>
    <message>
        <source>from-table writes the fare file of a fare table (see below); --allow-short
         and --strict as for from-csv.
</source>
        <translation>from-table 運賃表（下記）から運賃ファイルを書き出します。--allow-short と
         --strict は from-csv と同じです。
</translation>
    </message>
    <message>
        <source>to-table writes the fare table of IN.hy3, and its small numbers to
         SMALL.csv; a file that is not triangular (a fare for a ticket no
         earlier stop issues, a column a table has no place for) is refused
         with the first such cell.
</source>
        <translation>to-table IN.hy3 の運賃表を、小さな数字は SMALL.csv に書き出します。三角形の
         運賃表にならないファイル（それより前の停留所が出さない整理券の運賃、表に
         置く場所のない列）は、最初のそのセルを示して受け付けません。
</translation>
    </message>
    <message>
        <source>Fare table: the stops in running order down the side and across the top,
  in each cell the fare between the row&apos;s stop and the column&apos;s stop:
    停留所,整理券,駅前,本町,港
    駅前,1,,,
    本町,2,170,,
    港,,200,170,
  The first two header cells are labels; then each stop&apos;s name, the same
  names in the same order as the rows. A row is the stop&apos;s name, its ticket
  number (1 to 24; empty or 0 where no new ticket is issued; one number on
  several stops is a fare zone, whose first stop gives the fares), then the
  cells. Fill either half of the table (both halves must then agree);
  empty, &quot;-&quot; and &quot;－&quot; cells are blank. Fares are 0 to 32767, written as
  &quot;180&quot;, &quot;１８０&quot;, &quot;180円&quot;, &quot;¥180&quot; or &quot;1,050&quot;. At stop k the fare file
  holds, under ticket t (c1..c24), the fare from the stop that issued
  ticket t to stop k, 0 while ticket t is not issued yet.
  --small SMALL.csv: a second table of the same stops whose cells are the
  small numbers above the fare cells (c81..c104), 0 to 99 (two digit cells).
  --joined-by SEP: a row named &quot;A&lt;SEP&gt;B&quot; is several stops sharing one row
  (same fares, same ticket number), as in 同一運賃 tables; the row&apos;s own
  cell gives the fare between them.
</source>
        <translation>運賃表: 停留所を運行順に縦と横に並べ、各セルに行の停留所と列の停留所の間の運賃
  を書いたものです:
    停留所,整理券,駅前,本町,港
    駅前,1,,,
    本町,2,170,,
    港,,200,170,
  見出し行の最初の 2 つのセルはラベルで、そのあとに各停留所の名前を、行と同じ
  名前、同じ順に並べます。各行は停留所の名前、整理券番号（1～24。新しい整理券を
  出さない停留所は空欄か 0。同じ番号を複数の停留所が出せば同じ運賃区間で、最初の
  停留所の運賃になります）、そしてセルです。表はどちらの半分を埋めてもかまいません
  （両方埋めるなら一致させます）。空欄、&quot;-&quot;、&quot;－&quot; のセルは空きです。運賃は 0～
  32767 で、&quot;180&quot;、&quot;１８０&quot;、&quot;180円&quot;、&quot;¥180&quot;、&quot;1,050&quot; のように書けます。停留所 k
  の運賃ファイルの整理券 t の欄（c1..c24）には、整理券 t を出した停留所から
  停留所 k までの運賃が入り、整理券 t がまだ出ていなければ 0 です。
  --small SMALL.csv: 同じ停留所の 2 つ目の表で、セルは運賃欄の上の小さな数字
  （c81..c104）、0～99（2 桁）です。
  --joined-by SEP: &quot;A&lt;SEP&gt;B&quot; という名前の行は、1 つの行を共有する複数の停留所
  （同じ運賃、同じ整理券番号）です。同一運賃の表のように使い、その行自身のセルが
  停留所どうしの間の運賃になります。
</translation>
    </message>
    <message>
        <source>CSV: one line per section, in running order:
    name,ticket,c1,c2,...,c150
  name    the stop name; quote it (&quot;...&quot;, a quote written &quot;&quot;) when it holds a
          comma or a quote; it must be writable in Shift-JIS (code page 932)
  ticket  the numbered-ticket number issued at the stop (integer column 0)
  c1..c150  integer columns 1 to 150: c1-c24 the fares of tickets 1 to 24,
          c81-c104 the small auxiliary numbers; -1 is left alone by the
          late-night doubling
  Values are integers -32768..32767. Missing trailing columns (fewer than
  152 fields, but at least name and ticket) read as 0; more than 152 fields
  is an error. Empty lines are skipped. At most 301 sections.
  Text is UTF-8 (a byte-order mark is accepted); a file that is not UTF-8
  but valid Shift-JIS is read as Shift-JIS. to-csv and to-table write
  UTF-8 without a byte-order mark.
</source>
        <translation>CSV: 1 区間 1 行、運行順:
    name,ticket,c1,c2,...,c150
  name    停留所名。コンマか引用符を含むときは引用符で囲みます（&quot;...&quot;、引用符は
          &quot;&quot; と書きます）。Shift-JIS（コードページ 932）で書ける文字だけです
  ticket  その停留所で出る整理券番号（整数の列 0）
  c1..c150  整数の列 1～150: c1-c24 は整理券 1～24 の運賃、c81-c104 は小さな
          補助数字。-1 は深夜料金の倍額でも変わりません
  値は -32768～32767 の整数です。末尾の列が足りなければ（152 項目未満、ただし
  name と ticket は必要）0 として読み、152 項目を超えるとエラーです。空行は
  読み飛ばします。区間は 301 までです。
  テキストは UTF-8（バイト順マーク可）で、UTF-8 ではないが Shift-JIS として正しい
  ファイルは Shift-JIS として読みます。to-csv と to-table はバイト順マークなしの
  UTF-8 で書き出します。
</translation>
    </message>
    <message>
        <source>Only regular files are read (a FIFO or device is refused). An output that
exists is replaced only once the new one is complete, and keeps its
permissions. On an error nothing is written and the exit code is 1; bad
arguments exit with 2. Messages are in Japanese under a Japanese locale
(LANG=ja_JP.UTF-8), in English otherwise.
</source>
        <translation>読むのは通常のファイルだけです（FIFO やデバイスは受け付けません）。既にある出力
ファイルは、新しいファイルが書き終わってから置き換え、アクセス権はそのままです。
エラーのときは何も書き出さず終了コード 1、引数が正しくなければ 2 です。メッセージ
は日本語のロケール（LANG=ja_JP.UTF-8）では日本語、それ以外では英語です。
</translation>
    </message>
    <message>
        <source>: no such file</source>
        <translation>: ファイルがありません</translation>
    </message>
    <message>
        <source>: cannot read: </source>
        <translation>: 読めません: </translation>
    </message>
    <message>
        <source>: read error: </source>
        <translation>: 読み込みエラー: </translation>
    </message>
    <message>
        <source>warning: </source>
        <translation>警告: </translation>
    </message>
    <message>
        <source>note: </source>
        <translation>注: </translation>
    </message>
    <message>
        <source>: a text file (a CSV?), not a fare file; hy3 from-csv or hy3 from-table makes a fare file of a CSV, hy3 check looks into one</source>
        <translation>: 運賃ファイルではなくテキストファイル（CSV？）です。CSV から運賃ファイルを作るのは hy3 from-csv か hy3 from-table、CSV を調べるのは hy3 check です</translation>
    </message>
    <message>
        <source>: %1 records; the fare table holds at most %2, the simulator refuses this file</source>
        <translation>: レコードが %1 件あります。運賃テーブルは %2 件までなので、シミュレーターはこのファイルを読みません</translation>
    </message>
    <message>
        <source>: 1 record; the simulator needs at least %1 and refuses this route</source>
        <translation>: レコードが 1 件です。シミュレーターは %1 件以上を必要とし、この系統を受け付けません</translation>
    </message>
    <message>
        <source>: %1 records; the simulator needs at least %2 and refuses this route</source>
        <translation>: レコードが %1 件です。シミュレーターは %2 件以上を必要とし、この系統を受け付けません</translation>
    </message>
    <message>
        <source>: larger than 64 MiB, not a route</source>
        <translation>: 64 MiB を超えています。系統のデータではありません</translation>
    </message>
    <message>
        <source>: no sections; a route needs at least two stops, a first section and one after it (--allow-short writes it anyway)</source>
        <translation>: 区間がありません。系統には最初の区間とその次の区間の少なくとも 2 つの停留所が必要です（--allow-short を付けるとそれでも書き出します）</translation>
    </message>
    <message>
        <source>: one section only; a route needs at least two stops, a first section and one after it (--allow-short writes it anyway)</source>
        <translation>: 区間が 1 つだけです。系統には最初の区間とその次の区間の少なくとも 2 つの停留所が必要です（--allow-short を付けるとそれでも書き出します）</translation>
    </message>
    <message>
        <source>: 1 warning and --strict; nothing written</source>
        <translation>: 警告が 1 件あり --strict なので、何も書き出しませんでした</translation>
    </message>
    <message>
        <source>: %1 warnings and --strict; nothing written</source>
        <translation>: 警告が %1 件あり --strict なので、何も書き出しませんでした</translation>
    </message>
    <message>
        <source>: has small numbers (c81..c104); give SMALL.csv to write them</source>
        <translation>: 小さな数字（c81..c104）があります。書き出すには SMALL.csv を指定してください</translation>
    </message>
    <message>
        <source>hy3: bad arguments; see hy3 --help</source>
        <translation>hy3: 引数が正しくありません。hy3 --help を見てください</translation>
    </message>
    <message>
        <source>: this is a fare table; hy3 from-table makes a fare file of it</source>
        <translation>: これは運賃表です。運賃表から運賃ファイルを作るのは hy3 from-table です</translation>
    </message>
    <message>
        <source>usage: hy3 dump FILE.hy3
       hy3 check [--small SMALL.csv] [--joined-by SEP] FILE
       hy3 to-csv IN.hy3 OUT.csv
       hy3 from-csv [--allow-short] [--strict] IN.csv OUT.hy3
       hy3 from-table [--small SMALL.csv] [--joined-by SEP] [--allow-short]
                      [--strict] TABLE.csv OUT.hy3
       hy3 to-table IN.hy3 TABLE.csv [SMALL.csv]
       hy3 print [--paper A4|A3] [--date YYYY-MM-DD] IN.hy3 OUT.pdf
       hy3 --help
</source>
        <translation>使い方: hy3 dump FILE.hy3
        hy3 check [--small SMALL.csv] [--joined-by SEP] FILE
        hy3 to-csv IN.hy3 OUT.csv
        hy3 from-csv [--allow-short] [--strict] IN.csv OUT.hy3
        hy3 from-table [--small SMALL.csv] [--joined-by SEP] [--allow-short]
                       [--strict] TABLE.csv OUT.hy3
        hy3 to-table IN.hy3 TABLE.csv [SMALL.csv]
        hy3 print [--paper A4|A3] [--date YYYY-MM-DD] IN.hy3 OUT.pdf
        hy3 --help
</translation>
    </message>
    <message>
        <source>print    writes the fare table of IN.hy3 as it is posted in a bus to a PDF:
         the route number (IN&apos;s name), its first and last stops and the
         date (--date, default today) above the table, the stops down the
         side with their ticket numbers and across the top, the fares in the
         cells; on A4 (default) or A3 (--paper), upright or across, whichever
         takes fewer pages; a long route goes on over several pages, each
         with the headers.
</source>
        <translation>print    IN.hy3 の運賃表を、車内に掲示する形で PDF に書き出します。表の上に
         系統番号(IN の名前)、始発と終点の停留所、日付(--date、既定は今日)、
         表には縦に停留所と整理券番号、横に停留所、升目に運賃が入ります。
         用紙は A4(既定)か A3(--paper)で、縦向きと横向きのうちページ数の
         少ない方を使います。長い系統は次のページに続き、どのページにも
         見出しが付きます。
</translation>
    </message>
    <message>
        <source>hy3: --date wants a date as YYYY-MM-DD, not &quot;%1&quot;</source>
        <translation>hy3: --date には YYYY-MM-DD の形の日付を指定して下さい(「%1」は日付ではありません)</translation>
    </message>
    <message>
        <source>hy3: --paper is A4 or A3, not &quot;%1&quot;</source>
        <translation>hy3: --paper は A4 か A3 です(「%1」は使えません)</translation>
    </message>
    <message>
        <source>: no sections, no table to print</source>
        <translation>: 区間がないため、印刷する表がありません</translation>
    </message>
    <message>
        <source>: the PDF could not be made</source>
        <translation>: PDF を作れませんでした</translation>
    </message>
</context>
<context>
    <name>outputfile</name>
    <message>
        <source>: cannot write: </source>
        <translation>: 書けません: </translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>権限がありません</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>読み込み専用のファイルシステムです</translation>
    </message>
    <message>
        <source>file too large for this file system</source>
        <translation>このファイルシステムには大きすぎるファイルです</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>入出力エラーです</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <source>a folder on the way is a file</source>
        <translation>途中のフォルダーがファイルです</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>ファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>cannot create files in %1</source>
        <translation>%1 にはファイルを作れません</translation>
    </message>
    <message>
        <source>no such folder %1</source>
        <translation>フォルダー %1 がありません</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>FIFO</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ソケット</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではないもの</translation>
    </message>
    <message>
        <source>, not a file; left as it is</source>
        <translation>で、ファイルではありません。そのままにしました</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>no such file</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>a folder on the way is a file</source>
        <translation>途中のフォルダーがファイルです</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>権限がありません</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>ファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>too many symbolic links</source>
        <translation>シンボリックリンクが多すぎます</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <source>a socket or device, not a file</source>
        <translation>ファイルではなくソケットかデバイスです</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>入出力エラーです</translation>
    </message>
    <message>
        <source>a FIFO, not a file</source>
        <translation>ファイルではなく FIFO です</translation>
    </message>
    <message>
        <source>a socket, not a file</source>
        <translation>ファイルではなくソケットです</translation>
    </message>
    <message>
        <source>a device, not a file</source>
        <translation>ファイルではなくデバイスです</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>ほかのプログラムが使用中です</translation>
    </message>
    <message>
        <source>a pipe or device, not a file</source>
        <translation>ファイルではなくパイプかデバイスです</translation>
    </message>
</context>
<context>
    <name>routecheck</name>
    <message>
        <source>: section %1, column %2: </source>
        <translation>: 区間 %1、%2 列目: </translation>
    </message>
    <message>
        <source>: 1 stop; the simulator needs at least %1, a first section and one after it, and refuses this route</source>
        <translation>: 停留所が 1 か所です。シミュレーターは最初の区間とその次の区間の %1 か所以上を必要とし、この系統を受け付けません</translation>
    </message>
    <message>
        <source>: %1 stops; the simulator needs at least %2, a first section and one after it, and refuses this route</source>
        <translation>: 停留所が %1 か所です。シミュレーターは最初の区間とその次の区間の %2 か所以上を必要とし、この系統を受け付けません</translation>
    </message>
    <message>
        <source>ticket %1 after ticket %2 at &quot;%3&quot;; ticket numbers go backwards</source>
        <translation>&quot;%3&quot; の整理券 %2 のあとに整理券 %1 があります。整理券番号が戻っています</translation>
    </message>
    <message>
        <source>the fare of ticket %1 falls from %2 at &quot;%3&quot; to %4 here</source>
        <translation>整理券 %1 の運賃が &quot;%3&quot; の %2 からここで %4 に下がっています</translation>
    </message>
    <message>
        <source>small number %1 above ticket %2: two digit cells show 0..%3 only</source>
        <translation>整理券 %2 の上の小さな数字 %1: 2 桁の表示は 0～%3 だけです</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 cells wide and scrolls on the board (up to %3 stand still)</source>
        <translation>&quot;%1&quot; は %2 文字分の幅があり、表示器ではスクロールします（%3 文字分までは止まって表示されます）</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>タブ</translation>
    </message>
    <message>
        <source>this field holds %1; if the file was saved with %1 between fields, save it with commas</source>
        <translation>この項目に %1 があります。項目の間を %1 で区切って保存したファイルなら、コンマ区切りで保存し直してください</translation>
    </message>
    <message>
        <source>%1 fields where most lines have %2; the missing columns read as 0</source>
        <translation>項目が %1 個です（ほとんどの行は %2 個）。足りない列は 0 として読みます</translation>
    </message>
</context>
<context>
    <name>routecsv</name>
    <message>
        <source>more than %1 sections; a route holds at most %1</source>
        <translation>区間が %1 を超えています。1 系統は %1 区間までです</translation>
    </message>
    <message>
        <source>more than %1 fields; a line is name,ticket,c1,…,c150</source>
        <translation>項目が %1 個を超えています。1 行は name,ticket,c1,…,c150 です</translation>
    </message>
    <message>
        <source>%1 is not an integer</source>
        <translation>%1 は整数ではありません</translation>
    </message>
    <message>
        <source>%1 is outside -32768..32767</source>
        <translation>%1 は -32768～32767 の範囲外です</translation>
    </message>
    <message>
        <source>the ticket number is missing; a line is name,ticket,c1,…,c150</source>
        <translation>整理券番号がありません。1 行は name,ticket,c1,…,c150 です</translation>
    </message>
</context>
<context>
    <name>stopname</name>
    <message>
        <source>empty stop name</source>
        <translation>停留所名が空です</translation>
    </message>
    <message>
        <source>%1 holds a control character or line break</source>
        <translation>%1 に制御文字か改行があります</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; (%3) cannot be written in Shift-JIS (code page 932)</source>
        <translation>%1: &quot;%2&quot;（%3）は Shift-JIS（コードページ 932）で書けません</translation>
    </message>
    <message>
        <source>; write &quot;%1&quot; (%2) instead</source>
        <translation>。代わりに &quot;%1&quot;（%2）を使ってください</translation>
    </message>
    <message>
        <source>%1 has characters that Shift-JIS (code page 932) cannot hold</source>
        <translation>%1 に Shift-JIS（コードページ 932）で書けない文字があります</translation>
    </message>
    <message>
        <source>%1 is longer than 65535 bytes in Shift-JIS</source>
        <translation>%1 は Shift-JIS で 65535 バイトを超えます</translation>
    </message>
</context>
</TS>
