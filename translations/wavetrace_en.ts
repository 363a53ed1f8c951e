<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BoardDocumentWindow</name>
    <message>
        <source>Сохранить изменения в плате «%1»?</source>
        <translation>Save the changes to the board “%1”?</translation>
    </message>
</context>
<context>
    <name>BoardFileActions</name>
    <message>
        <source>Платы (*.wtboard)</source>
        <translation>Boards (*.wtboard)</translation>
    </message>
    <message>
        <source>плата.wtboard</source>
        <translation>board.wtboard</translation>
    </message>
    <message>
        <source>Открыть плату</source>
        <translation>Open Board</translation>
    </message>
    <message>
        <source>Сохранить плату</source>
        <translation>Save Board</translation>
    </message>
    <message>
        <source>Открыть плату…</source>
        <translation>Open board…</translation>
    </message>
    <message>
        <source>Сохранить плату…</source>
        <translation>Save board…</translation>
    </message>
    <message>
        <source>Сохранить плату как…</source>
        <translation>Save board as…</translation>
    </message>
</context>
<context>
    <name>BoardFileReader</name>
    <message>
        <source> должна быть числом</source>
        <translation> must be a number</translation>
    </message>
    <message>
        <source> не целое число</source>
        <translation> is not a whole number</translation>
    </message>
    <message>
        <source> вне пределов </source>
        <translation> out of range </translation>
    </message>
    <message>
        <source>Нет поля </source>
        <translation>No field </translation>
    </message>
    <message>
        <source>Поле </source>
        <translation>Field </translation>
    </message>
    <message>
        <source> должно быть списком</source>
        <translation> must be a list</translation>
    </message>
    <message>
        <source>Это не файл платы: поле &quot;format&quot; должно быть &quot;</source>
        <translation>Not a board file: the field &quot;format&quot; must be &quot;</translation>
    </message>
    <message>
        <source>Поле &quot;version&quot; должно быть целым числом</source>
        <translation>The field &quot;version&quot; must be a whole number</translation>
    </message>
    <message>
        <source>Версия формата </source>
        <translation>Format version </translation>
    </message>
    <message>
        <source>Поле &quot;board&quot; должно быть объектом с полями &quot;width&quot; и &quot;height&quot;</source>
        <translation>The field &quot;board&quot; must be an object with the fields &quot;width&quot; and &quot;height&quot;</translation>
    </message>
    <message>
        <source>Ширина платы</source>
        <translation>Board width</translation>
    </message>
    <message>
        <source>Высота платы</source>
        <translation>Board height</translation>
    </message>
    <message>
        <source>Число узлов </source>
        <translation>Node count </translation>
    </message>
    <message>
        <source>Узел </source>
        <translation>Node </translation>
    </message>
    <message>
        <source>: ожидается [x, y] или null</source>
        <translation>: [x, y] or null expected</translation>
    </message>
    <message>
        <source>: координата</source>
        <translation>: coordinate</translation>
    </message>
    <message>
        <source>Связь </source>
        <translation>Connection </translation>
    </message>
    <message>
        <source>: ожидается пара номеров узлов [a, b]</source>
        <translation>: a pair of node numbers [a, b] expected</translation>
    </message>
    <message>
        <source>: номер узла </source>
        <translation>: node number </translation>
    </message>
    <message>
        <source>не число</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>: узла </source>
        <translation>: no node </translation>
    </message>
    <message>
        <source> нет, узлов </source>
        <translation>, the node count is </translation>
    </message>
    <message>
        <source>: узел </source>
        <translation>: node </translation>
    </message>
    <message>
        <source> соединён сам с собой</source>
        <translation> is joined to itself</translation>
    </message>
    <message>
        <source>Поле &quot;placementFinished&quot; должно быть true или false</source>
        <translation>The field &quot;placementFinished&quot; must be true or false</translation>
    </message>
    <message>
        <source>Файл больше 1 МиБ</source>
        <translation>The file is larger than 1 MiB</translation>
    </message>
    <message>
        <source>Файл не в формате JSON (ошибка в позиции </source>
        <translation>The file is not JSON (error at offset </translation>
    </message>
    <message>
        <source>Это не файл платы: ожидается объект JSON</source>
        <translation>Not a board file: a JSON object expected</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Это папка, а не файл</source>
        <translation>This is a folder, not a file</translation>
    </message>
    <message>
        <source>Файл не удаётся прочитать</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>Не удаётся открыть плату &quot;%1&quot;.
%2</source>
        <translation>Cannot open the board &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source> не поддерживается, программа читает версии 1 и 2</source>
        <translation> is not supported; the program reads versions 1 and 2</translation>
    </message>
    <message>
        <source> должно быть числом</source>
        <translation> must be a number</translation>
    </message>
    <message>
        <source>Число слоёв</source>
        <translation>Layer count</translation>
    </message>
    <message>
        <source>Штраф за изгиб</source>
        <translation>Bend penalty</translation>
    </message>
    <message>
        <source>Штраф за переход</source>
        <translation>Via penalty</translation>
    </message>
    <message>
        <source>Поле &quot;costs&quot;</source>
        <translation>The field &quot;costs&quot;</translation>
    </message>
    <message>
        <source> должно быть списком из %1 слоёв, по списку строк</source>
        <translation> must be a list of %1 layers, each a list of strings</translation>
    </message>
    <message>
        <source>, слой %1: ожидается %2 строк, по строке на ряд</source>
        <translation>, layer %1: %2 strings expected, one per row</translation>
    </message>
    <message>
        <source>, слой %1, ряд %2: ожидается %3 знаков, каждый от 1 до 9 или # (закрыт)</source>
        <translation>, layer %1, row %2: %3 characters expected, each 1 to 9 or # (blocked)</translation>
    </message>
    <message>
        <source>Поле &quot;nodeLayers&quot; должно быть списком из %1 чисел, по числу на узел</source>
        <translation>The field &quot;nodeLayers&quot; must be a list of %1 numbers, one per node</translation>
    </message>
    <message>
        <source>Поле &quot;nodeLayers&quot;, узел %1: слой</source>
        <translation>The field &quot;nodeLayers&quot;, node %1: layer</translation>
    </message>
    <message>
        <source> должен быть числом</source>
        <translation> must be a number</translation>
    </message>
</context>
<context>
    <name>BoardFileWriter</name>
    <message>
        <source>Плата вне пределов, которые может хранить файл</source>
        <translation>The board is beyond what a board file can hold</translation>
    </message>
    <message>
        <source>Не удаётся сохранить плату &quot;%1&quot;.
%2</source>
        <translation>Cannot save the board &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>BoardHistory</name>
    <message>
        <source>размещение узла %1</source>
        <translation>placing node %1</translation>
    </message>
    <message>
        <source>завершение расположения узлов</source>
        <translation>finishing placement</translation>
    </message>
    <message>
        <source>изменение связи %1 — %2</source>
        <translation>changing connection %1 — %2</translation>
    </message>
    <message>
        <source>изменение размера платы</source>
        <translation>changing the board size</translation>
    </message>
    <message>
        <source>изменение количества узлов</source>
        <translation>changing the node count</translation>
    </message>
    <message>
        <source>открытие платы «%1»</source>
        <translation>opening the board “%1”</translation>
    </message>
    <message>
        <source>расстановку узлов заново</source>
        <translation>placing nodes again</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>изменение слоёв и стоимости</source>
        <translation>changing layers and costs</translation>
    </message>
    <message>
        <source>изменение слоя узла %1</source>
        <translation>changing the layer of node %1</translation>
    </message>
    <message>
        <source>рисование препятствий и стоимости</source>
        <translation>drawing obstacles and costs</translation>
    </message>
</context>
<context>
    <name>BoardKeyboard</name>
    <message>
        <source>Расположение узлов завершено</source>
        <translation>Placement is finished</translation>
    </message>
    <message>
        <source>Стрелки ставят метку на пересечение, Enter ставит туда узел</source>
        <translation>The arrows move the marker to a crossing, Enter places a node there</translation>
    </message>
    <message>
        <source>Пересечение (%1, %2) занято узлом %3</source>
        <translation>Crossing (%1, %2) is taken by node %3</translation>
    </message>
    <message>
        <source>Узел %1 встанет в столбец %2, строку %3</source>
        <translation>Node %1 will go to column %2, row %3</translation>
    </message>
    <message>
        <source>Плата</source>
        <translation>Board</translation>
    </message>
</context>
<context>
    <name>BoardPicture</name>
    <message>
        <source>Трассировка волновым методом</source>
        <translation>Wave Routing</translation>
    </message>
    <message>
        <source>Рисунок сохраняется в PNG или SVG: имя файла должно кончаться на «.png» или «.svg»</source>
        <translation>A picture is saved as PNG or SVG: the file name must end in “.png” or “.svg”</translation>
    </message>
    <message>
        <source>Рисунок не удаётся составить</source>
        <translation>The picture cannot be made</translation>
    </message>
    <message>
        <source>Не удаётся сохранить рисунок &quot;%1&quot;.
%2</source>
        <translation>Cannot save the picture &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>BoardPictureActions</name>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>плата.png</source>
        <translation>board.png</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Показать эту справку.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Показать версию программы.</source>
        <translation>Show the program&apos;s version.</translation>
    </message>
    <message>
        <source>Проложить связи плат без окна: рисунки Image_Start.bmp и Image_Stop.bmp и отчёт по каждой связи.</source>
        <translation>Route the boards&apos; connections with no window: the pictures Image_Start.bmp and Image_Stop.bmp and a report on each connection.</translation>
    </message>
    <message>
        <source>Папка для рисунков при --route (по умолчанию текущая); для нескольких плат в ней подпапка на каждую, по имени файла без расширения, а для имени, что уже встречалось, — с -2, -3…</source>
        <translation>Folder for the pictures of --route (the current one by default); with several boards, a subfolder in it for each, named after the file without its extension, with -2, -3… for a name met before.</translation>
    </message>
    <message>
        <source>ПАПКА</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Отчёт --route в JSON, по документу на плату.</source>
        <translation>The report of --route in JSON, one document per board.</translation>
    </message>
    <message>
        <source>МС</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>Сравнить на каждой плате все методы и порядки: проложено, длина, изгибы, охват волны, время.</source>
        <translation>Compare every method and order on each board: routed, length, bends, wave reach, time.</translation>
    </message>
    <message>
        <source>МЕТОД</source>
        <translation>METHOD</translation>
    </message>
    <message>
        <source>Порядок для --route и --compare: shortest (сначала короткие, по умолчанию), longest (сначала длинные), table (по таблице), reroute (перекладка).</source>
        <translation>Order for --route and --compare: shortest (shortest first, the default), longest (longest first), table (table order), reroute (rip-up and reroute).</translation>
    </message>
    <message>
        <source>ПОРЯДОК</source>
        <translation>ORDER</translation>
    </message>
    <message>
        <source>Из кратчайших путей брать путь с наименьшим числом изгибов (для --route и --compare).</source>
        <translation>Of the shortest paths, take the one with the fewest bends (for --route and --compare).</translation>
    </message>
    <message>
        <source>Формат рисунков --route: bmp (по умолчанию), png или svg.</source>
        <translation>Format of the pictures of --route: bmp (the default), png or svg.</translation>
    </message>
    <message>
        <source>ФОРМАТ</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>Язык: ru (русский) или en (английский), на этот запуск. Без него окно говорит на языке, выбранном в меню платы, а --route, --compare и ответы командной строки — по-русски.</source>
        <translation>Language: ru (Russian) or en (English), for this start. Without it the window speaks the language chosen in the board&apos;s menu, and --route, --compare and the command line&apos;s answers speak Russian.</translation>
    </message>
    <message>
        <source>ЯЗЫК</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>ФАЙЛ.wtboard</source>
        <translation>FILE.wtboard</translation>
    </message>
    <message>
        <source>Плата: окно открывает её при запуске; с --route — платы для трассировки.</source>
        <translation>Board: the window opens it at start; with --route, the boards to route.</translation>
    </message>
    <message>
        <source>[ФАЙЛ.wtboard…]</source>
        <translation>[FILE.wtboard…]</translation>
    </message>
    <message>
        <source>Неизвестный параметр </source>
        <translation>Unknown option </translation>
    </message>
    <message>
        <source>Неизвестные параметры: </source>
        <translation>Unknown options: </translation>
    </message>
    <message>
        <source>Параметр --lang: «%1» — не язык (ru, en).</source>
        <translation>Option --lang: “%1” is not a language (ru, en).</translation>
    </message>
    <message>
        <source>Параметры --route и --compare не совмещаются.</source>
        <translation>The options --route and --compare do not go together.</translation>
    </message>
    <message>
        <source>Параметр --order: «%1» — не порядок (shortest, longest, table, reroute).</source>
        <translation>Option --order: “%1” is not an order (shortest, longest, table, reroute).</translation>
    </message>
    <message>
        <source>С --compare действуют только --json, --method, --order и --fewest-bends: сравнение идёт без рисунков и без пауз.</source>
        <translation>With --compare only --json, --method, --order and --fewest-bends apply: the comparison runs with no pictures and no pauses.</translation>
    </message>
    <message>
        <source>Для --compare нужен хотя бы один файл платы.</source>
        <translation>--compare needs at least one board file.</translation>
    </message>
    <message>
        <source>Параметр --format: «%1» — не bmp, png или svg.</source>
        <translation>Option --format: “%1” is not bmp, png or svg.</translation>
    </message>
    <message>
        <source>Параметр --step-ms действует только в окне, а --route прокладывает связи без пауз.</source>
        <translation>The option --step-ms applies only to the window; --route routes with no pauses.</translation>
    </message>
    <message>
        <source>Для --route нужен хотя бы один файл платы.</source>
        <translation>--route needs at least one board file.</translation>
    </message>
    <message>
        <source>Параметр --out: папка не указана.</source>
        <translation>Option --out: no folder given.</translation>
    </message>
    <message>
        <source>Параметры --out, --json и --format действуют только с --route.</source>
        <translation>The options --out, --json and --format apply only with --route.</translation>
    </message>
    <message>
        <source>Параметры --method, --order и --fewest-bends действуют только с --route и --compare; в окне метод и порядок выбираются в меню платы.</source>
        <translation>The options --method, --order and --fewest-bends apply only with --route and --compare; in the window the method and order are chosen in the board&apos;s menu.</translation>
    </message>
    <message>
        <source>Окно открывает одну плату; несколько плат прокладывает --route.</source>
        <translation>The window opens one board; --route routes several.</translation>
    </message>
    <message>
        <source>Параметр --step-ms: «%1» — не целое число от %2 до %3.</source>
        <translation>Option --step-ms: “%1” is not a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>
Справка: wavetrace --help
</source>
        <translation>
Help: wavetrace --help
</translation>
    </message>
    <message>
        <source>Пауза окна после каждого шага трассировки, от 0 до 2000 мс (по умолчанию 250); с --route --animate — пауза показа в Run.gif.</source>
        <translation>The window&apos;s pause after each trace step, 0 to 2000 ms (250 by default); with --route --animate, the pause of each step in Run.gif.</translation>
    </message>
    <message>
        <source>С --route: записать показ трассировки рядом с рисунками как анимацию Run.gif, кадр на каждый шаг.</source>
        <translation>With --route: write the routing beside the pictures as the animation Run.gif, a frame for each step.</translation>
    </message>
    <message>
        <source>С --animate: показывать в Run.gif волну.</source>
        <translation>With --animate: show the wave in Run.gif.</translation>
    </message>
    <message>
        <source>Параметр --wave действует только с --animate.</source>
        <translation>The option --wave works only with --animate.</translation>
    </message>
    <message>
        <source>Параметры --animate и --wave действуют только с --route.</source>
        <translation>The options --animate and --wave work only with --route.</translation>
    </message>
    <message>
        <source>С --route: задача курса — файл сетки (единственный ФАЙЛ) и этот список цепей. В папку --out идут routing.txt, layer1.png и layer2.png, отчёт — на экран. --method: cost (волна со стоимостями, по умолчанию) или astar (A*); --order: table (по номерам цепей, по умолчанию), shortest или longest.</source>
        <translation>With --route: a course problem, the grid file (the one FILE) and this netlist. routing.txt, layer1.png and layer2.png go into the folder of --out, the report to the screen. --method: cost (the wave with costs, the default) or astar (A*); --order: table (by NetID, the default), shortest or longest.</translation>
    </message>
    <message>
        <source>ЦЕПИ</source>
        <translation>NETS</translation>
    </message>
    <message>
        <source>Проверить выводы трассировки: wavetrace --check СЕТКА ЦЕПИ ВЫВОД…; по каждой цепи — допустима ли, стоимость и наименьшая возможная. Коды выхода: 0 — все цепи допустимы, 1 — нет, 2 — файл не прочитан.</source>
        <translation>Check routing outputs: wavetrace --check GRID NETS ROUTING…; for each net, whether it is legal, its cost and the cheapest possible. Exit codes: 0 every net legal, 1 not, 2 a file not read.</translation>
    </message>
    <message>
        <source>С --check: записать таблицу выводов, строка на файл, в CSV.</source>
        <translation>With --check: write the table of the outputs, one line per file, as CSV.</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Трассировка волновым методом.
В окне: правая кнопка мыши на плате открывает её меню, F1 — справка о работе с программой и о клавишах.
Коды выхода --route: 0 — все связи проложены, 1 — не все, 2 — файл не прочитан или рисунок не записан.
Задача курса: wavetrace --route СЕТКА --nets ЦЕПИ --out ПАПКА; проверка выводов трассировки: wavetrace --check СЕТКА ЦЕПИ ВЫВОД…</source>
        <translation>Wave routing.
In the window: the right mouse button on the board opens its menu, F1 gives help on using the program and its keys.
Exit codes of --route: 0 — all connections routed, 1 — not all, 2 — a file not read or a picture not written.
A course problem: wavetrace --route GRID --nets NETS --out FOLDER; checking routing outputs: wavetrace --check GRID NETS ROUTING…</translation>
    </message>
    <message>
        <source>Параметр --check не совмещается с --route и --compare.</source>
        <translation>The option --check does not go with --route or --compare.</translation>
    </message>
    <message>
        <source>С --check список цепей — второй файл: wavetrace --check СЕТКА ЦЕПИ ВЫВОД…</source>
        <translation>With --check the netlist is the second file: wavetrace --check GRID NETS ROUTING…</translation>
    </message>
    <message>
        <source>Параметры --format, --animate, --wave, --size, --step-ms и --fewest-bends не действуют с задачей курса.</source>
        <translation>The options --format, --animate, --wave, --size, --step-ms and --fewest-bends do not apply to a course problem.</translation>
    </message>
    <message>
        <source>С --check действуют только --json, --csv и --lang.</source>
        <translation>With --check only --json, --csv and --lang apply.</translation>
    </message>
    <message>
        <source>Для --check нужны файл сетки, список цепей и хотя бы один вывод трассировки.</source>
        <translation>--check needs a grid file, a netlist and at least one routing output.</translation>
    </message>
    <message>
        <source>Параметр --csv: файл не указан.</source>
        <translation>Option --csv: no file given.</translation>
    </message>
    <message>
        <source>Параметр --csv действует только с --check.</source>
        <translation>The option --csv applies only with --check.</translation>
    </message>
    <message>
        <source>Параметр --nets действует только с --route.</source>
        <translation>The option --nets applies only with --route.</translation>
    </message>
    <message>
        <source>С --nets нужен ровно один файл сетки: wavetrace --route СЕТКА --nets ЦЕПИ --out ПАПКА.</source>
        <translation>With --nets exactly one grid file is needed: wavetrace --route GRID --nets NETS --out FOLDER.</translation>
    </message>
    <message>
        <source>Параметр --method: «%1» — для задачи курса cost или astar.</source>
        <translation>Option --method: “%1”; for a course problem cost or astar.</translation>
    </message>
    <message>
        <source>Параметр --order: «%1» — для задачи курса table (по номерам цепей), shortest или longest.</source>
        <translation>Option --order: “%1”; for a course problem table (by NetID), shortest or longest.</translation>
    </message>
    <message>
        <source>Параметр --nets: файл не указан.</source>
        <translation>Option --nets: no file given.</translation>
    </message>
    <message>
        <source>С --animate: плата в Run.gif размером N × N пикселей, от 400 до 1600 (по умолчанию 400).</source>
        <translation>With --animate: the board in Run.gif N × N pixels large, from 400 to 1600 (400 by default).</translation>
    </message>
    <message>
        <source>Параметр --size действует только с --animate.</source>
        <translation>The option --size works only with --animate.</translation>
    </message>
    <message>
        <source>Параметр --size: «%1» — не целое число от %2 до %3.</source>
        <translation>Option --size: “%1” is not a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>Метод для --route и --compare: lee (волна Ли, по умолчанию), two-sided (встречная волна), hadlock (Хэдлок), akers (кодирование Акерса), cost (волна со стоимостью), astar (A*).</source>
        <translation>Method for --route and --compare: lee (Lee&apos;s wave, the default), two-sided (two-sided wave), hadlock (Hadlock), akers (Akers&apos; coding), cost (wave with costs), astar (A*).</translation>
    </message>
    <message>
        <source>Параметр --method: «%1» — не метод (lee, two-sided, hadlock, akers, cost, astar).</source>
        <translation>Option --method: “%1” is not a method (lee, two-sided, hadlock, akers, cost, astar).</translation>
    </message>
</context>
<context>
    <name>CompareCommand</name>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1 мкс</source>
        <translation>%1 µs</translation>
    </message>
    <message>
        <source>Сравнение методов</source>
        <translation>Comparison of Methods</translation>
    </message>
    <message>
        <source>По строке на метод: сколько соединений проложено, длина, изгибы и пройденные волной клетки</source>
        <translation>A row per method: how many connections are routed, length, bends and the cells the wave passed</translation>
    </message>
    <message>
        <source>Сравнить методы</source>
        <translation>Compare methods</translation>
    </message>
</context>
<context>
    <name>CourseCommand</name>
    <message>
        <source>слой %1 (%2, %3)</source>
        <translation>layer %1 (%2, %3)</translation>
    </message>
    <message>
        <source>файл не открывается</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>файл больше %1 МБ</source>
        <translation>the file is larger than %1 MB</translation>
    </message>
    <message>
        <source>цепь %1</source>
        <translation>net %1</translation>
    </message>
    <message>
        <source>«%1» — не целое число</source>
        <translation>“%1” is not a whole number</translation>
    </message>
    <message>
        <source>число %1 слишком велико</source>
        <translation>the number %1 is too large</translation>
    </message>
    <message>
        <source>файл обрывается: чисел %1, а сетке нужно %2</source>
        <translation>the file ends early: %1 numbers, and the grid needs %2</translation>
    </message>
    <message>
        <source>файл обрывается: цепей меньше, чем сказано в первой строке</source>
        <translation>the file ends early: fewer nets than the first line says</translation>
    </message>
    <message>
        <source>лишние числа: сетке нужно ровно %1</source>
        <translation>numbers left over: the grid needs exactly %1</translation>
    </message>
    <message>
        <source>цепей больше, чем сказано в первой строке (%1)</source>
        <translation>more nets than the first line says (%1)</translation>
    </message>
    <message>
        <source>размер сетки %1 вне пределов 1…%2</source>
        <translation>grid size %1 out of range 1…%2</translation>
    </message>
    <message>
        <source>штраф %1 вне пределов 0…%2</source>
        <translation>penalty %1 out of range 0…%2</translation>
    </message>
    <message>
        <source>стоимость 0: у перекрёстка стоимость от 1 до 9 или -1 (закрыт)</source>
        <translation>cost 0: a crossing costs 1 to 9, or -1 (blocked)</translation>
    </message>
    <message>
        <source>стоимость %1: у перекрёстка стоимость от 1 до 9 или -1 (закрыт)</source>
        <translation>cost %1: a crossing costs 1 to 9, or -1 (blocked)</translation>
    </message>
    <message>
        <source>число цепей %1 вне пределов 0…%2</source>
        <translation>net count %1 out of range 0…%2</translation>
    </message>
    <message>
        <source>цепь %1: слой %2 — не 1, не 2 и не 3 (переход)</source>
        <translation>net %1: layer %2 is not 1, 2 or 3 (via)</translation>
    </message>
    <message>
        <source>цепь %1: слой %2 — не 1 и не 2</source>
        <translation>net %1: layer %2 is not 1 or 2</translation>
    </message>
    <message>
        <source>цепь %1: вывод вне сетки</source>
        <translation>net %1: a pin off the grid</translation>
    </message>
    <message>
        <source>цепь %1: вывод на закрытом перекрёстке</source>
        <translation>net %1: a pin on a blocked crossing</translation>
    </message>
    <message>
        <source>номер цепи %1 идёт после %2: номера должны расти</source>
        <translation>NetID %1 comes after %2: NetIDs must rise</translation>
    </message>
    <message>
        <source>номер цепи %1 меньше 1</source>
        <translation>NetID %1 is below 1</translation>
    </message>
    <message>
        <source>цепь %1: координата %2 вне пределов 0…%3</source>
        <translation>net %1: coordinate %2 out of range 0…%3</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>такой цепи нет в списке цепей</source>
        <translation>the netlist has no such net</translation>
    </message>
    <message>
        <source>цепь указана второй раз</source>
        <translation>the net is listed a second time</translation>
    </message>
    <message>
        <source>цепи нет в выводе</source>
        <translation>the net is missing from the output</translation>
    </message>
    <message>
        <source>путь начинается на %1, а не на выводе 1</source>
        <translation>the path starts on %1, not on pin 1</translation>
    </message>
    <message>
        <source>путь кончается на %1, а не на выводе 2</source>
        <translation>the path ends on %1, not on pin 2</translation>
    </message>
    <message>
        <source>%1 вне сетки</source>
        <translation>%1 is off the grid</translation>
    </message>
    <message>
        <source>шаг на %1 не к соседнему перекрёстку и не переход</source>
        <translation>the step onto %1 is to no neighbouring crossing and no via</translation>
    </message>
    <message>
        <source>переход «3 %1 %2» не между слоями одного перекрёстка</source>
        <translation>the via “3 %1 %2” stands between no layer change at its crossing</translation>
    </message>
    <message>
        <source>%1 закрыт</source>
        <translation>%1 is blocked</translation>
    </message>
    <message>
        <source>переход на закрытый %1</source>
        <translation>a via onto the blocked %1</translation>
    </message>
    <message>
        <source>%1 уже занят цепью %2</source>
        <translation>%1 is taken by net %2</translation>
    </message>
    <message>
        <source>%1 — вывод цепи %2</source>
        <translation>%1 is a pin of net %2</translation>
    </message>
    <message>
        <source>путь второй раз проходит %1</source>
        <translation>the path passes %1 a second time</translation>
    </message>
    <message>
        <source>%1, строка %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>%1: стоимость %2
</source>
        <translation>%1: cost %2
</translation>
    </message>
    <message>
        <source>%1: не проложена
</source>
        <translation>%1: not routed
</translation>
    </message>
    <message>
        <source>Общая стоимость: %1
</source>
        <translation>Total cost: %1
</translation>
    </message>
    <message>
        <source>Не проложены: %1
</source>
        <translation>Not routed: %1
</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Время: %1 с
</source>
        <translation>Time: %1 s
</translation>
    </message>
    <message>
        <source>недопустима — %1</source>
        <translation>illegal: %1</translation>
    </message>
    <message>
        <source>не проложена, наименьшая стоимость %1</source>
        <translation>not routed, cheapest cost %1</translation>
    </message>
    <message>
        <source>не проложена, пути нет</source>
        <translation>not routed, no path</translation>
    </message>
    <message>
        <source>допустима, стоимость %1, наименьшая %2, разница %3</source>
        <translation>legal, cost %1, cheapest %2, difference %3</translation>
    </message>
    <message>
        <source>допустима, стоимость %1</source>
        <translation>legal, cost %1</translation>
    </message>
    <message>
        <source>  Итого: допустимы %1 из %2, проложены %3, наименьшей стоимости %4; стоимость %5 при наименьшей %6
</source>
        <translation>  In all: %1 of %2 legal, %3 routed, %4 at the cheapest cost; cost %5 against the cheapest %6
</translation>
    </message>
    <message>
        <source>Файл	Цепей	Допустимы	Проложены	Наименьшей стоимости	Стоимость	Наименьшая
</source>
        <translation>File	Nets	Legal	Routed	Cheapest	Cost	Cheapest cost
</translation>
    </message>
    <message>
        <source>не удаётся создать папку</source>
        <translation>the folder cannot be created</translation>
    </message>
</context>
<context>
    <name>CrossingDrawing</name>
    <message>
        <source>пересечение (%1, %2)</source>
        <translation>crossing (%1, %2)</translation>
    </message>
    <message>
        <source>препятствие</source>
        <translation>wall</translation>
    </message>
    <message>
        <source>стоимость %1</source>
        <translation>cost %1</translation>
    </message>
    <message>
        <source>стрелки ставят метку на пересечение, Enter ставит или убирает препятствие, цифры 1–9 задают стоимость</source>
        <translation>the arrows put the marker on a crossing, Enter puts a wall or takes it off, the digits 1–9 set the cost</translation>
    </message>
    <message>
        <source>слой %1</source>
        <translation>layer %1</translation>
    </message>
    <message>
        <source>Рисование препятствий</source>
        <translation>Drawing walls</translation>
    </message>
    <message>
        <source>Рисовать препятствия и стоимость</source>
        <translation>Draw walls and costs</translation>
    </message>
</context>
<context>
    <name>CourseProblemActions</name>
    <message>
        <source>открытие задачи «%1»</source>
        <translation>opening the problem “%1”</translation>
    </message>
    <message>
        <source>Не удаётся открыть задачу.
%1</source>
        <translation>Cannot open the problem.
%1</translation>
    </message>
    <message>
        <source>сетка %1 × %2, а окно показывает платы от %3 × %3 до %4 × %4</source>
        <translation>the grid is %1 × %2, and the window shows boards from %3 × %3 to %4 × %4</translation>
    </message>
    <message>
        <source>в списке цепей нет ни одной цепи</source>
        <translation>the netlist has no net</translation>
    </message>
    <message>
        <source>цепей %1, а окно показывает не больше %2</source>
        <translation>%1 nets, and the window shows at most %2</translation>
    </message>
    <message>
        <source>штраф %1, а в окне штраф не больше %2</source>
        <translation>a penalty of %1, and the window takes penalties up to %2</translation>
    </message>
    <message>
        <source>вывод цепи %1 стоит на перекрёстке другого вывода, а в окне у каждого узла свой перекрёсток</source>
        <translation>a pin of net %1 stands on the crossing of another pin, and in the window each node has a crossing of its own</translation>
    </message>
    <message>
        <source>Задача не помещается в окно: %1.
Проложите её из командной строки: wavetrace --route СЕТКА --nets ЦЕПИ --out ПАПКА</source>
        <translation>The problem does not fit the window: %1.
Route it from the command line: wavetrace --route GRID --nets NETS --out FOLDER</translation>
    </message>
    <message>
        <source>Открыть задачу: файл сетки</source>
        <translation>Open problem: grid file</translation>
    </message>
    <message>
        <source>Открыть задачу: файл цепей</source>
        <translation>Open problem: netlist file</translation>
    </message>
    <message>
        <source>Открыть задачу…</source>
        <translation>Open problem…</translation>
    </message>
</context>
<context>
    <name>Exercise</name>
    <message>
        <source>в узел %1</source>
        <translation>to node %1</translation>
    </message>
    <message>
        <source>на число %1</source>
        <translation>to number %1</translation>
    </message>
    <message>
        <source>на клетку %1</source>
        <translation>to cell %1</translation>
    </message>
    <message>
        <source>Неверно: клетка %1 не соседняя с %2, а трасса идёт %3.</source>
        <translation>Wrong: cell %1 is not next to %2; the trace goes %3.</translation>
    </message>
    <message>
        <source>Неверно: у клетки %1 нет числа, а трасса идёт %2.</source>
        <translation>Wrong: cell %1 has no number; the trace goes %2.</translation>
    </message>
    <message>
        <source>Неверно: у клетки %1 число %2, а трасса идёт %3.</source>
        <translation>Wrong: cell %1 has number %2; the trace goes %3.</translation>
    </message>
    <message>
        <source>Верно!</source>
        <translation>Right!</translation>
    </message>
    <message>
        <source>Тоже кратчайший путь, но программа проверяет соседей в порядке: влево, вправо, вверх, вниз.</source>
        <translation>Also a shortest path, but the program checks the neighbours in the order: left, right, up, down.</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Ответы: верно %1 из %2</source>
        <translation>Answers: %1 of %2 right</translation>
    </message>
    <message>
        <source>Соединятся ли узлы %1 и %2?</source>
        <translation>Will nodes %1 and %2 be connected?</translation>
    </message>
    <message>
        <source>Какое число будет в отмеченной клетке?</source>
        <translation>What number will the marked cell get?</translation>
    </message>
    <message>
        <source>Куда пойдёт трасса?</source>
        <translation>Where will the trace go?</translation>
    </message>
    <message>
        <source>Неверно: волна доходит от узла %1 до узла %2.</source>
        <translation>Wrong: the wave gets from node %1 to node %2.</translation>
    </message>
    <message>
        <source>Неверно: узлы %1 и %2 не соединяются — %3.</source>
        <translation>Wrong: nodes %1 and %2 cannot be connected: %3.</translation>
    </message>
    <message>
        <source>Неверно: в клетке %1 будет число %2.</source>
        <translation>Wrong: cell %1 will get number %2.</translation>
    </message>
    <message>
        <source>%1 слоя %2</source>
        <translation>%1 of layer %2</translation>
    </message>
    <message>
        <source>на слой %1 (переход в клетке %2)</source>
        <translation>to layer %1 (a via at cell %2)</translation>
    </message>
    <message>
        <source>Какая метка будет в отмеченной клетке? Метка — цена самого дешёвого пути до неё.</source>
        <translation>What label will the marked cell get? The label is the cost of the cheapest path to it.</translation>
    </message>
    <message>
        <source>Неверно: метка клетки %1 будет %2 — столько стоит самый дешёвый путь до неё.</source>
        <translation>Wrong: cell %1 will get label %2, the cost of the cheapest path to it.</translation>
    </message>
    <message>
        <source>Неверно: трасса идёт %1.</source>
        <translation>Wrong: the trace goes %1.</translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Верно! Так же дёшево пойти %1.</source>
        <translation>Right! Going %1 is just as cheap.</translation>
    </message>
    <message>
        <source>Тоже самый дешёвый путь, но трасса идёт %1: из равных шагов она берёт первый в порядке влево, вправо, вверх, вниз, на другой слой.</source>
        <translation>Also a cheapest path, but the trace goes %1: of equal steps it takes the first in the order left, right, up, down, to the other layer.</translation>
    </message>
    <message>
        <source>Тоже самый дешёвый путь, но трасса идёт %1: из равных шагов она берёт первый в порядке влево, вправо, вверх, вниз.</source>
        <translation>Also a cheapest path, but the trace goes %1: of equal steps it takes the first in the order left, right, up, down.</translation>
    </message>
    <message>
        <source>Неверно: путь через клетку %1 стоит %2, а самый дешёвый — %3; трасса идёт %4.</source>
        <translation>Wrong: the path through cell %1 costs %2, the cheapest %3; the trace goes %4.</translation>
    </message>
    <message>
        <source>Неверно: от клетки %1 нет пути к узлу %2, а трасса идёт %3.</source>
        <translation>Wrong: no path leads from cell %1 to node %2; the trace goes %3.</translation>
    </message>
</context>
<context>
    <name>ExerciseView</name>
    <message>
        <source>Проверь себя</source>
        <translation>Check yourself</translation>
    </message>
    <message>
        <source>Щёлкните по клетке, куда она пойдёт, или нажмите стрелку.</source>
        <translation>Click the cell it goes to, or press the arrow towards it.</translation>
    </message>
    <message>
        <source>Отмеченная клетка: %1.</source>
        <translation>The marked cell: %1.</translation>
    </message>
    <message>
        <source>Трасса стоит в клетке %1. %2</source>
        <translation>The trace stands at cell %1. %2</translation>
    </message>
    <message>
        <source>%1 — вопрос %2</source>
        <translation>%1 — question %2</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Число в отмеченной клетке</source>
        <translation>The number in the marked cell</translation>
    </message>
    <message>
        <source>Ответить</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Отмеченная клетка: %1, слой %2.</source>
        <translation>The marked cell: %1, layer %2.</translation>
    </message>
    <message>
        <source>Трасса стоит в клетке %1 на слое %2. %3 Щелчок по той же клетке — переход на другой слой.</source>
        <translation>The trace stands at cell %1 on layer %2. %3 A click on that same cell is a via to the other layer.</translation>
    </message>
</context>
<context>
    <name>HeadlessRouting</name>
    <message>
        <source>не удаётся создать</source>
        <translation>cannot be created</translation>
    </message>
    <message>
        <source>Не удаётся создать файл &quot;%1&quot;.</source>
        <translation>Cannot create the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Пробел</source>
        <translation>Space</translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source>&lt;h2&gt;Трассировка волновым методом&lt;/h2&gt;&lt;p&gt;Программа прокладывает связи между узлами печатной платы по узлам её сетки волновым методом и показывает каждый шаг.&lt;/p&gt;&lt;h3&gt;Как работать с программой&lt;/h3&gt;&lt;ol&gt;&lt;li&gt;&lt;b&gt;Плата и узлы.&lt;/b&gt; Задайте размер платы — число столбцов и строк под «Размер печатной платы:», и число узлов под «Количество узлов:».&lt;/li&gt;&lt;li&gt;&lt;b&gt;Расстановка узлов.&lt;/b&gt; Ведите мышь по плате: синий маркер показывает ближайший узел сетки. Щелчок ставит туда узел, номер которого показывает «Расположение точки №». Кнопка с галочкой рядом завершает расстановку, когда у каждого узла есть место.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Связи.&lt;/b&gt; Введите 1 в клетку таблицы связей на пересечении двух узлов, которые нужно соединить.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Трассировка.&lt;/b&gt; Нажмите «Начать трассировку»: связи прокладываются по очереди, от коротких к длинным, и каждый шаг трассы рисуется красным. Двойной щелчок по плате после трассировки снова показывает схему.&lt;/li&gt;&lt;/ol&gt;&lt;h3&gt;Меню платы&lt;/h3&gt;&lt;p&gt;Правая кнопка мыши на плате открывает её меню:&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Wave Routing&lt;/h2&gt;&lt;p&gt;The program routes connections between the nodes of a printed-circuit board over the crossings of its grid by the wave method, and shows every step.&lt;/p&gt;&lt;h3&gt;How to use the program&lt;/h3&gt;&lt;ol&gt;&lt;li&gt;&lt;b&gt;Board and nodes.&lt;/b&gt; Set the board&apos;s size — its columns and rows under “Board size:”, and the number of nodes under “Node count:”.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Placing nodes.&lt;/b&gt; Move the mouse over the board: a blue marker shows the nearest grid crossing. A click places there the node that “Node to place” shows. The tick button beside it finishes placement once every node has a place.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Connections.&lt;/b&gt; Type 1 into the cell of the connection table where the two nodes to be connected meet.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Routing.&lt;/b&gt; Press “Start routing”: the connections are routed one after another, shortest first, and each step of a trace is drawn in red. A double click on the board after routing shows the schematic again.&lt;/li&gt;&lt;/ol&gt;&lt;h3&gt;The board&apos;s menu&lt;/h3&gt;&lt;p&gt;The right mouse button on the board opens its menu:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Клавиши&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;Keys&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Во время трассировки, пока активно окно программы и не открыто ни одно окно сообщения:&lt;/p&gt;</source>
        <translation>&lt;p&gt;During routing, while the program&apos;s window is active and no message box is open:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;На плате, когда она в фокусе (Tab после таблицы связей), и во весь экран:&lt;/p&gt;</source>
        <translation>&lt;p&gt;On the board, when it has the focus (Tab after the connection table), and in full screen:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Волновой метод&lt;/h3&gt;&lt;p&gt;Волновой метод (алгоритм Ли) находит кратчайший путь между двумя узлами по свободным узлам сетки. От первого узла расходится волна: его свободные соседи получают число 1, их свободные соседи — 2, и так далее, кольцо за кольцом, пока волна не дойдёт до второго узла. Затем трасса идёт обратно от второго узла, каждый шаг — к соседу с числом на единицу меньше. Проложенная трасса занимает свои узлы сетки, и следующие связи обходят её. Если волна растекается, но до второго узла не доходит, эти два узла не соединить.&lt;/p&gt;&lt;p&gt;С пунктом «Показывать волну» в меню платы каждое кольцо волны видно на плате, с его числом:&lt;/p&gt;&lt;p&gt;&lt;img src=&quot;qrc:</source>
        <translation>&lt;h3&gt;The wave method&lt;/h3&gt;&lt;p&gt;The wave method (Lee&apos;s algorithm) finds the shortest path between two nodes over the free crossings of the grid. A wave spreads from the first node: its free neighbours get the number 1, their free neighbours 2, and so on, ring by ring, until the wave reaches the second node. Then the trace goes back from the second node, each step to a neighbour whose number is one less. A routed trace takes its crossings, and later connections go around it. If the wave spreads but never reaches the second node, the two nodes cannot be connected.&lt;/p&gt;&lt;p&gt;With “Show the wave” in the board&apos;s menu, every ring of the wave is seen on the board, with its number:&lt;/p&gt;&lt;p&gt;&lt;img src=&quot;qrc:</translation>
    </message>
    <message>
        <source>&quot; width=&quot;560&quot;&gt;&lt;/p&gt;&lt;p&gt;&lt;i&gt;Волна от узла 1 заполняет узлы сетки слева от стены из узлов 3–7 и не доходит до узла 2 за ней: связь 1 — 2 не прокладывается.&lt;/i&gt;&lt;/p&gt;</source>
        <translation>&quot; width=&quot;560&quot;&gt;&lt;/p&gt;&lt;p&gt;&lt;i&gt;The wave from node 1 fills the grid to the left of the wall of nodes 3–7 and does not reach node 2 behind it: connection 1 — 2 is not routed.&lt;/i&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Справка — Трассировка волновым методом</source>
        <translation>Help — Wave Routing</translation>
    </message>
    <message>
        <source>Правая кнопка мыши — меню платы</source>
        <translation>Right mouse button — the board&apos;s menu</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Проверь себя&lt;/h3&gt;&lt;p&gt;С пунктом «Проверь себя» в меню платы трассировка останавливается и спрашивает: соединятся ли узлы, какое число будет в отмеченной клетке, куда пойдёт трасса (щелчок по клетке или стрелка). Ответ сразу оценивается; счёт ответов — в протоколе и в последнем окне трассировки.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Check yourself&lt;/h3&gt;&lt;p&gt;With &quot;Check yourself&quot; in the board&apos;s menu, routing stops and asks: will the nodes be connected, what number will the marked cell get, where will the trace go (a click on the cell, or an arrow key). Each answer is graded at once; the score is in the protocol and in the run&apos;s last box.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>&lt;p&gt;Открытое на узле платы с двумя слоями (или клавишей меню, Shift+F10, у метки на плате), меню заканчивается его слоем:&lt;/p&gt;</source>
        <translation>&lt;p&gt;Opened on a node of a two-layer board (or by the menu key, Shift+F10, at the marker on the board), the menu ends with the node&apos;s layer:&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>LanguageActions</name>
    <message>
        <source>Язык / Language</source>
        <translation>Язык / Language</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Со следующего запуска / From the next start</source>
        <translation>Со следующего запуска / From the next start</translation>
    </message>
</context>
<context>
    <name>LayerSwitch</name>
    <message>
        <source>Слой, показанный на плате</source>
        <translation>Layer shown on the board</translation>
    </message>
    <message>
        <source>Слой %1</source>
        <translation>Layer %1</translation>
    </message>
    <message>
        <source>Показать слой %1: его стоимость и стены, его трассы ярко, трассы другого слоя бледно; на плате — L</source>
        <translation>Show layer %1: its costs and walls, its traces at full colour and the other layer&apos;s faint; on the board, L</translation>
    </message>
</context>
<context>
    <name>NodeLayerActions</name>
    <message>
        <source>Слой узла</source>
        <translation>Node layer</translation>
    </message>
    <message>
        <source>Слой узла %1</source>
        <translation>Layer of node %1</translation>
    </message>
    <message>
        <source>Сквозной</source>
        <translation>Through-hole</translation>
    </message>
    <message>
        <source>Слой 1</source>
        <translation>Layer 1</translation>
    </message>
    <message>
        <source>Слой 2</source>
        <translation>Layer 2</translation>
    </message>
</context>
<context>
    <name>LayersCostsDialog</name>
    <message>
        <source>Слои и стоимость</source>
        <translation>Layers and costs</translation>
    </message>
    <message>
        <source>Число слоёв:</source>
        <translation>Number of layers:</translation>
    </message>
    <message>
        <source>Штраф за изгиб:</source>
        <translation>Bend penalty:</translation>
    </message>
    <message>
        <source>Штраф за переход:</source>
        <translation>Via penalty:</translation>
    </message>
    <message>
        <source>Слои и стоимость…</source>
        <translation>Layers and costs…</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Трассировка волновым методом</source>
        <translation>Wave Routing</translation>
    </message>
</context>
<context>
    <name>MethodComparison</name>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Проложено</source>
        <translation>Routed</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Изгибы</source>
        <translation>Bends</translation>
    </message>
    <message>
        <source>Охват волны</source>
        <translation>Wave reach</translation>
    </message>
    <message>
        <source>Время, мкс</source>
        <translation>Time, µs</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>PresentationView</name>
    <message>
        <source>F5 — начать трассировку, F11 — выйти</source>
        <translation>F5 — start routing, F11 — leave</translation>
    </message>
    <message>
        <source> — пауза</source>
        <translation> — paused</translation>
    </message>
    <message>
        <source>%1 — %2, соединение %3 из %4</source>
        <translation>%1 — %2, connection %3 of %4</translation>
    </message>
    <message>
        <source>Во весь экран на экране %1</source>
        <translation>Full screen on screen %1</translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Начать трассировку</source>
        <translation>Start routing</translation>
    </message>
    <message>
        <source>Да (Y)</source>
        <translation>Yes (Y)</translation>
    </message>
    <message>
        <source>Нет (N)</source>
        <translation>No (N)</translation>
    </message>
    <message>
        <source>Число и Enter: %1</source>
        <translation>A number, then Enter: %1</translation>
    </message>
    <message>
        <source>Слой %1</source>
        <translation>Layer %1</translation>
    </message>
</context>
<context>
    <name>ProtocolWindow</name>
    <message>
        <source>Копировать таблицу</source>
        <translation>Copy table</translation>
    </message>
    <message>
        <source>Протокол трассировки</source>
        <translation>Routing log</translation>
    </message>
    <message>
        <source>По строке на соединение: узлы, длина, изгибы, состояние; выбранная строка подсвечивает трассу на плате</source>
        <translation>A row per connection: nodes, length, bends, state; the selected row highlights the trace on the board</translation>
    </message>
</context>
<context>
    <name>RouteCommand</name>
    <message>
        <source>не удаётся создать папку</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>Не удаётся создать папку &quot;%1&quot;.</source>
        <translation>Cannot create the folder &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>RouteReport</name>
    <message numerus="yes">
        <source>%n шаг</source>
        <translation>
            <numerusform>%n step</numerusform>
            <numerusform>%n steps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n шага</source>
        <translation>
            <numerusform>%n step</numerusform>
            <numerusform>%n steps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n шагов</source>
        <translation>
            <numerusform>%n step</numerusform>
            <numerusform>%n steps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n изгиб</source>
        <translation>
            <numerusform>%n bend</numerusform>
            <numerusform>%n bends</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n изгиба</source>
        <translation>
            <numerusform>%n bend</numerusform>
            <numerusform>%n bends</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n изгибов</source>
        <translation>
            <numerusform>%n bend</numerusform>
            <numerusform>%n bends</numerusform>
        </translation>
    </message>
    <message>
        <source>проложено, </source>
        <translation>routed, </translation>
    </message>
    <message>
        <source>не соединяются</source>
        <translation>cannot be connected</translation>
    </message>
    <message>
        <source>, охват волны </source>
        <translation>, wave reach </translation>
    </message>
    <message>
        <source> (папка </source>
        <translation> (folder </translation>
    </message>
</context>
<context>
    <name>RoutingChoice</name>
    <message>
        <source>Волна Ли</source>
        <translation>Lee&apos;s wave</translation>
    </message>
    <message>
        <source>Встречная волна</source>
        <translation>Two-sided wave</translation>
    </message>
    <message>
        <source>Хэдлок</source>
        <translation>Hadlock</translation>
    </message>
    <message>
        <source>Кодирование Акерса</source>
        <translation>Akers&apos; coding</translation>
    </message>
    <message>
        <source>Сначала короткие</source>
        <translation>Shortest first</translation>
    </message>
    <message>
        <source>Сначала длинные</source>
        <translation>Longest first</translation>
    </message>
    <message>
        <source>По таблице</source>
        <translation>Table order</translation>
    </message>
    <message>
        <source>Перекладка</source>
        <translation>Rip-up and reroute</translation>
    </message>
    <message>
        <source>Меньше изгибов</source>
        <translation>Fewest bends</translation>
    </message>
    <message>
        <source>Волна со стоимостью</source>
        <translation>Wave with costs</translation>
    </message>
    <message>
        <source>A*</source>
        <translation>A*</translation>
    </message>
    <message>
        <source>Метод «%1» прокладывает только доску в один слой, где каждый узел сетки стоит 1 и нет штрафов. Выберите «Волна со стоимостью» или «A*».</source>
        <translation>The method “%1” routes only a board of one layer where every crossing costs 1 and there are no penalties. Choose “Wave with costs” or “A*”.</translation>
    </message>
    <message>
        <source>не применим</source>
        <translation>not applicable</translation>
    </message>
</context>
<context>
    <name>RoutingChoiceActions</name>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
</context>
<context>
    <name>RoutingProtocol</name>
    <message>
        <source>Соединение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Расстояние</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Изгибы</source>
        <translation>Bends</translation>
    </message>
    <message>
        <source>Охват волны</source>
        <translation>Wave reach</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Переходы</source>
        <translation>Vias</translation>
    </message>
    <message>
        <source>прокладывается</source>
        <translation>routing</translation>
    </message>
    <message>
        <source>проложено</source>
        <translation>routed</translation>
    </message>
    <message>
        <source>не соединяются: </source>
        <translation>cannot be connected: </translation>
    </message>
    <message>
        <source>нет соединений</source>
        <translation>no connections</translation>
    </message>
    <message>
        <source>проложено </source>
        <translation>routed </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source>Протокол трассировки</source>
        <translation>Routing log</translation>
    </message>
    <message>
        <source>Ответы</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>прервано</source>
        <translation>broken off</translation>
    </message>
    <message>
        <source>трассировка прервана, </source>
        <translation>routing broken off, </translation>
    </message>
</context>
<context>
    <name>RoutingRun</name>
    <message>
        <source>На работу потрачено около %1 сек.</source>
        <translation>Work took about %1 s.</translation>
    </message>
    <message>
        <source>На визуализацию потрачено около %1 сек.</source>
        <translation>Playback took about %1 s.</translation>
    </message>
    <message>
        <source>Трассировка завершена!</source>
        <translation>Routing is finished!</translation>
    </message>
    <message>
        <source>Трассировка прервана.</source>
        <translation>Routing was stopped.</translation>
    </message>
</context>
<context>
    <name>RunAnimation</name>
    <message>
        <source>Показ сохраняется в GIF: имя файла должно кончаться на «.gif»</source>
        <translation>Saved as GIF: the file name must end in “.gif”</translation>
    </message>
    <message>
        <source>Показ не удаётся составить</source>
        <translation>The GIF cannot be made</translation>
    </message>
    <message>
        <source>Не удаётся сохранить показ &quot;%1&quot;.
%2</source>
        <translation>Cannot save the GIF &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>RunAnimationActions</name>
    <message>
        <source>Сохранить показ…</source>
        <translation>Save as GIF…</translation>
    </message>
    <message>
        <source>Сохранить показ</source>
        <translation>Save as GIF</translation>
    </message>
    <message>
        <source>Анимация GIF (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <source>Размер платы:</source>
        <translation>Board size:</translation>
    </message>
    <message>
        <source>400 × 400, как в окне</source>
        <translation>400 × 400, as in the window</translation>
    </message>
    <message>
        <source>%1 × %1</source>
        <translation>%1 × %1</translation>
    </message>
</context>
<context>
    <name>RunControls</name>
    <message>
        <source>Показ</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>Пауза / продолжить</source>
        <translation>Pause / resume</translation>
    </message>
    <message>
        <source>Шаг вперёд</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>RunPlayer</name>
    <message>
        <source>Точки %1 и %2 не соединяются!!!</source>
        <translation>Nodes %1 and %2 cannot be connected!</translation>
    </message>
    <message>
        <source>Точки %1 и %2 не соединяются — снимаю мешающие трассы.</source>
        <translation>Nodes %1 and %2 cannot be connected — removing the traces in the way.</translation>
    </message>
    <message>
        <source>узел %1 не расставлен</source>
        <translation>node %1 is not placed</translation>
    </message>
    <message>
        <source>узел %1 за пределами платы</source>
        <translation>node %1 is off the board</translation>
    </message>
    <message>
        <source>волна не дошла до узла %1</source>
        <translation>the wave did not reach node %1</translation>
    </message>
    <message>
        <source>Показ окончен</source>
        <translation>Playback is over</translation>
    </message>
    <message>
        <source>Соединение %1 — %2</source>
        <translation>Connection %1 — %2</translation>
    </message>
    <message>
        <source>: волна, кольцо %1</source>
        <translation>: wave, ring %1</translation>
    </message>
    <message>
        <source>: волна</source>
        <translation>: wave</translation>
    </message>
    <message>
        <source>: трасса, шаг %1</source>
        <translation>: trace, step %1</translation>
    </message>
    <message>
        <source>: трасса</source>
        <translation>: trace</translation>
    </message>
    <message>
        <source>: не соединяются</source>
        <translation>: cannot be connected</translation>
    </message>
    <message>
        <source>: трасса снимается</source>
        <translation>: trace being removed</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>Это папка, а не файл</source>
        <translation>This is a folder, not a file</translation>
    </message>
    <message>
        <source>Папка для файла не найдена</source>
        <translation>The file&apos;s folder is not found</translation>
    </message>
    <message>
        <source>Файл не удаётся создать в этой папке</source>
        <translation>The file cannot be created in this folder</translation>
    </message>
    <message>
        <source>Файл не удаётся записать</source>
        <translation>The file cannot be written</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Открыть плату…</source>
        <translation>Open board…</translation>
    </message>
    <message>
        <source>Сохранить плату (в её файл, если он уже есть)</source>
        <translation>Save board (to its file, when it has one)</translation>
    </message>
    <message>
        <source>Сохранить плату как…</source>
        <translation>Save board as…</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Протокол трассировки</source>
        <translation>Routing log</translation>
    </message>
    <message>
        <source>Начать трассировку</source>
        <translation>Start routing</translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Пауза / продолжить</source>
        <translation>Pause / resume</translation>
    </message>
    <message>
        <source>Шаг вперёд</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Метка на соседнее пересечение</source>
        <translation>Marker to the next crossing</translation>
    </message>
    <message>
        <source>Поставить узел «Расположение точки №» на метку</source>
        <translation>Place the node of “Node to place” at the marker</translation>
    </message>
    <message>
        <source>Завершить расположение узлов</source>
        <translation>Finish placing nodes</translation>
    </message>
    <message>
        <source>Сохранить показ…</source>
        <translation>Save as GIF…</translation>
    </message>
    <message>
        <source>В рисовании препятствий: поставить или убрать препятствие</source>
        <translation>Drawing walls: put a wall or take it off</translation>
    </message>
    <message>
        <source>В рисовании препятствий: стоимость пересечения под меткой</source>
        <translation>Drawing walls: the cost of the crossing under the marker</translation>
    </message>
    <message>
        <source>В рисовании препятствий: убрать препятствие или стоимость</source>
        <translation>Drawing walls: take the wall or the cost off</translation>
    </message>
    <message>
        <source>Показать другой слой платы с двумя слоями</source>
        <translation>Show the other layer of a two-layer board</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>соединение узлов печатной платы
по сетке, шаг за шагом</source>
        <translation>connecting the nodes of a circuit board
over its grid, step by step</translation>
    </message>
</context>
<context>
    <name>Toolkit</name>
    <message>
        <source>не удаётся открыть</source>
        <translation>cannot be opened</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл &quot;%1&quot;.</source>
        <translation>Cannot open the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>не рисунок BMP</source>
        <translation>not a BMP picture</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не является рисунком BMP.</source>
        <translation>The file &quot;%1&quot; is not a BMP picture.</translation>
    </message>
    <message>
        <source>не значок ICO</source>
        <translation>not an ICO icon</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не является значком ICO.</source>
        <translation>The file &quot;%1&quot; is not an ICO icon.</translation>
    </message>
    <message>
        <source>не удаётся создать</source>
        <translation>cannot be created</translation>
    </message>
    <message>
        <source>Не удаётся создать файл &quot;%1&quot;.</source>
        <translation>Cannot create the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t Save</translation>
    </message>
</context>
<context>
    <name>UserFolder</name>
    <message>
        <source>Не удалось подготовить рабочую папку %1: %2</source>
        <translation>Could not prepare the working folder %1: %2</translation>
    </message>
    <message>
        <source>папку нельзя создать</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>не удалось скопировать %1</source>
        <translation>could not copy %1</translation>
    </message>
    <message>
        <source>в папку нельзя перейти</source>
        <translation>the folder cannot be entered</translation>
    </message>
</context>
<context>
    <name>WaveViewActions</name>
    <message>
        <source>без пауз</source>
        <translation>no pauses</translation>
    </message>
    <message>
        <source>%1 мс</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Показывать волну</source>
        <translation>Show the wave</translation>
    </message>
    <message>
        <source>Скорость показа</source>
        <translation>Playback pace</translation>
    </message>
    <message>
        <source>250 мс</source>
        <translation>250 ms</translation>
    </message>
    <message>
        <source>100 мс</source>
        <translation>100 ms</translation>
    </message>
    <message>
        <source>50 мс</source>
        <translation>50 ms</translation>
    </message>
</context>
<context>
    <name>WindowApplication</name>
    <message>
        <source>wavetrace: для окна программы нужен графический дисплей, а он недоступен; без дисплея работает --route (wavetrace --route ФАЙЛ.wtboard).</source>
        <translation>wavetrace: the program&apos;s window needs a graphical display, and none is available; with no display, --route works (wavetrace --route FILE.wtboard).</translation>
    </message>
</context>
<context>
    <name>WindowTitle</name>
    <message>
        <source>пауза</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>рисование препятствий</source>
        <translation>drawing walls</translation>
    </message>
</context>
<context>
    <name>wt::MainWindow</name>
    <message>
        <source>Расставить узлы заново</source>
        <translation>Place nodes again</translation>
    </message>
    <message>
        <source>Размер печатной платы:         Количество узлов:</source>
        <translation>Board size:                               Node count:</translation>
    </message>
    <message>
        <source>Расположение точки №</source>
        <translation>Node to place:</translation>
    </message>
    <message>
        <source>Начать трассировку</source>
        <translation>Start routing</translation>
    </message>
    <message>
        <source>Таблица связей между узлами:</source>
        <translation>Connections:</translation>
    </message>
    <message>
        <source>Столбцов на плате</source>
        <translation>Board columns</translation>
    </message>
    <message>
        <source>Число столбцов сетки платы, от 2 до 15</source>
        <translation>Columns of the board&apos;s grid, 2 to 15</translation>
    </message>
    <message>
        <source>Строк на плате</source>
        <translation>Board rows</translation>
    </message>
    <message>
        <source>Число строк сетки платы, от 2 до 15</source>
        <translation>Rows of the board&apos;s grid, 2 to 15</translation>
    </message>
    <message>
        <source>Количество узлов</source>
        <translation>Node count</translation>
    </message>
    <message>
        <source>Сколько узлов на плате, от 2 до 15</source>
        <translation>How many nodes the board has, 2 to 15</translation>
    </message>
    <message>
        <source>Размещаемый узел</source>
        <translation>Node to place</translation>
    </message>
    <message>
        <source>Номер узла, который встанет на плату при следующем нажатии</source>
        <translation>The number of the node the next press places on the board</translation>
    </message>
    <message>
        <source>Завершить расположение узлов</source>
        <translation>Finish placing nodes</translation>
    </message>
    <message>
        <source>Закончить расстановку узлов; на плате — Ctrl+Enter</source>
        <translation>Finish placing nodes; on the board, Ctrl+Enter</translation>
    </message>
    <message>
        <source>Проложить отмеченные в таблице соединения и показать, как идёт волна</source>
        <translation>Route the connections marked in the table and show how the wave spreads</translation>
    </message>
    <message>
        <source>Таблица связей между узлами</source>
        <translation>Connections between the nodes</translation>
    </message>
    <message>
        <source>Единица в строке a и столбце b: узлы a и b надо соединить</source>
        <translation>A one in row a and column b: nodes a and b are to be connected</translation>
    </message>
    <message>
        <source>Не все узлы размещены!</source>
        <translation>Not all nodes are placed!</translation>
    </message>
</context>
</TS>
