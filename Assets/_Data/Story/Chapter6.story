# Chapter 6 — Tile by Tile. Late spring; Pip arrives, and the town takes the wall down one numbered bag at a time.

chapter 6
  title Tile by Tile || 一片一片来
  main Mina
  dress initbg=Room_Chapter2 tilebg=Tile_Chapter2 clothing=Clothing_2 makeup=Makeup_2 body=Doll_Chapter2 slots=Hair:1,Dress:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=850 Currency_003=110
  start C6_Start
  end C6_End

scene C6_Start chat
  narr: Seven o'clock at the Cup. Forty-one people, twelve chairs, and one engineer standing on a crate so everyone can see the schedule. || 晚上七点，补杯小馆。四十一个人，十二把椅子，还有一位站在木箱上的工程师，好让大家都看得见进度表。
  bg Bg_CupOpen
  Wren.Stern <: Phase one: photograph and number. Phase two: take down. Phase three: the new wall. Phase four: put it all back. By Lantern Night. || 第一阶段：拍照编号。第二阶段：拆除。第三阶段：砌新墙。第四阶段：全部贴回去。灯笼夜之前完成。
  Corala.Worried <: That's eight months. For eleven thousand tiles. That's — Medo, what's that a day? || 那是八个月。一万一千片。那一天得……老梅，一天得多少片？
  Medo.Grumpy <: Too many. Odile put the first lot on with a butter knife. Getting them off again is another story. || 太多了。奥黛当年头一批是拿黄油刀抹上去的。要再一片片抠下来，那可就是另一码事了。
  Wren.Amused <: Questions? Keep them short. I have a hard hat for everyone. They're all size medium. Adjust your heads. || 有问题吗？简短点。每人一顶安全帽，全是中号。请自行调整脑袋。

# --- Quest 1: jobs ---------------------------------------------------------------------------------

quest C6Q1 cost=320 icon=Quest_Pencil
  name Everyone Gets a Hard Hat || 人手一顶安全帽
  chain C6Q1_Jobs

scene C6Q1_Jobs chat
  bg Bg_CupOpen
  Wren.Stern <: Mina. You draw. I need a map of every square, every tile, before anything comes off. Can you do that? || 米娜，你会画画。拆之前我需要一张图，每一格、每一片都要画上。你能行吗？
  me >: Eleven thousand tiles on one map? || 一万一千片，画在一张图上？
  Wren.Stern <: On as many maps as it takes. I'm not fussy about paper. I'm fussy about everything else. || 几张都行。纸我不挑，别的我都挑。
  option "I'll draw it like Odile's sketch." || “我照姑婆那张草图的样子画。”
    me >: I'll do it like Odile's sketch. Square by square, in pencil, so we can fix it. || 我照姑婆那张草图来画。一格一格，用铅笔，画错了能改。
    Wren.Amused <: Pencil. Good. Ink is for people who are never wrong. I've met two. Both engineers. || 铅笔，很好。墨水是给从不犯错的人用的。这种人我见过两个，都是工程师。
  option "I'll draw it as a map, with a key." || “我画成地图，配图例。”
    me >: I'll make it a proper map. With a key. Blue for sea tiles, white for gulls, a little star for the weird ones. || 我画成一张正经地图，配图例。蓝色是海，白色是海鸥，怪里怪气的那些标个小星星。
    Wren.Stern <: A key. Oh. I think I like you. Don't let it go to your head. || 图例。哦，我好像有点喜欢你了。别太得意。
  join
  Corala.Happy <: And the weird ones get a star! Like the mayor's toilet lid. || 怪的那些都标星星！比如镇长那个马桶盖。
  Wren.Stern <: …There's a toilet lid in the wall? || ……墙里有马桶盖？
  Medo.Smile <: Low down. Near the gulls. It's load-bearing. || 在下面，海鸥旁边。它是承重的。

# --- Quest 2: Pip (after quest 1, parallel with quest 3) ----------------------------------------

quest C6Q2 cost=320 icon=Quest_Key after=C6Q1
  name The Tile Lady || 拼瓷片的阿姨
  chain C6Q2_Station C6Q2_Pip

scene C6Q2_Station phone
  lock 9:12|Saturday, 11 April || 9:12|4月11日 星期六
  notify Corala: Pip's train is in at 9:52. I'm at the flower market. PLEASE GET HER. She's the one with the bucket. || 小豆的火车9点52到。我在花市走不开。拜托去接她！拎桶的那个就是。
  button Open messages || 查看消息
  header Corala: at the flower market · online || 在花市 · 在线
  me >: Why does she have a bucket? || 她为什么拎着桶？
  Corala <: For the tiles. She says a tile lady needs an assistant and an assistant needs a bucket. || 装瓷片啊。她说拼瓷片的阿姨需要助手，助手就得有个桶。
  Corala <: Also she will ask you personal questions. Do not answer them. She writes them down. || 还有，她会问你一些私人问题。别回答，她会记下来的。
  button Go to the station || 去车站

scene C6Q2_Pip chat
  bg Bg_Harbour
  narr: The 9:52 lets out one passenger: four feet of freckles, a yellow bucket and a notebook with PRIVATE written on it in glitter. || 九点五十二分的列车只下来一位乘客：一米二的个头，满脸雀斑，拎着一只黄桶，还抱着一个用亮片写着“机密”的本子。
  Pip.Cheeky <: Are you the tile lady? You're younger than I thought. Auntie Corala said you were ancient. || 你就是拼瓷片的阿姨？比我想的年轻。珂拉姑姑说你老得掉渣了。
  me >: Did she really? || 她真这么说？
  Pip.Cheeky <: No. She said you were "twenty-seven and a bit lost". I made the ancient part up, to see your face. || 没有。她说你“二十七岁，有点迷路”。老得掉渣是我编的，想看看你什么表情。
  me >: You're going to be a lot of trouble, aren't you? || 你会是个大麻烦，对吧？
  Pip.Cheeky <: Yes. Question one. Is Tavin your boyfriend? I need it for my notebook. || 对。第一个问题：塔文是你男朋友吗？我要记在本子上。
  option "That's private." || “这是隐私。”
    me >: That's private. || 这是隐私。
    Pip.Cheeky <: That means yes. I'm writing "yes". With a heart. || 那就是“是”。我写“是”了，再画个爱心。
  option "Yes. Don't tell him I said so." || “是。别告诉他是我说的。”
    me >: Yes. Don't tell him I told you. He goes red. || 是。别说是我告诉你的，他会脸红。
    Pip.Cheeky <: Everyone knows he goes red. It's in the Post. Page four. || 大家都知道他会脸红。周报第四版登过。
  join

# --- Quest 3: the numbered bags (after quest 1, parallel with quest 2) --------------------------

quest C6Q3 cost=330 icon=Quest_Camera after=C6Q1
  name Forty Years of Bags || 攒了四十年的袋子
  chain C6Q3_Bags C6Q3_Photos

scene C6Q3_Bags chat
  bg Bg_NetShed
  Medo.Grumpy <: Bags. Paper, so the tiles breathe. Numbered in pencil. Square, row, tile. If you lose a number, you lose the tile. || 袋子。纸袋，瓷片要透气。铅笔编号：第几格，第几行，第几片。编号丢了，瓷片也就丢了。
  me >: Medo, there are thousands of bags in here. Why do you have thousands of paper bags? || 梅伯伯，这儿有好几千个袋子。您攒这么多纸袋干什么？
  Medo.Grumpy <: Forty years of buying one bun a day from the bakery. You don't throw a good bag away. || 四十年，每天在面包店买一个面包。好袋子不能扔。
  Medo.Smile <: Odile said I'd never use them. Write that down somewhere. I want it on record. || 奥黛说我这辈子都用不上。找个地方记下来，我要留个凭证。

scene C6Q3_Photos phone
  header Tavin: on the scaffold · online || 在脚手架上 · 在线
  Tavin <: Square one of one hundred and twelve. The lighthouse. I've taken it forty times. The light keeps changing. || 一百一十二格里的第一格：灯塔。我拍了四十遍，光线一直在变。
  me >: Forty photos of one square? || 一格拍了四十张？
  Tavin <: It has to be right. If it's wrong, somebody's cup goes back in the wrong place forever. || 得拍准。拍错了，谁家的杯子就永远回不到原来的位置了。
  Tavin <: Also a gull sat on my head. There is a photo of that too. Pip took it. She says it's "for the archive". || 还有，一只海鸥在我头上坐了一会儿。那也有照片，是小豆拍的。她说这叫“存档”。
  me >: Send me that one first. || 先把那张发给我。
  Tavin <: No. 🙂 || 不发。🙂

# --- Quest 4: work clothes (after quest 2) -------------------------------------------------------

quest C6Q4 cost=330 icon=Quest_Shirt after=C6Q2
  name Not in Those Shoes || 别穿那双鞋
  chain C6Q4_Lunet C6Q4_Hair C6Q4_Shoes C6Q4_Look

scene C6Q4_Lunet chat
  bg Bg_Square
  Lunet.Proud <: You're not climbing scaffolding in my strappy heels. I lent you those for dancing, not for civil engineering. || 你别想穿我的绑带高跟鞋爬脚手架。那是借你跳舞的，不是借你搞土木工程的。
  me >: You said I could keep the whole wardrobe. || 你说过整个衣橱都归我了。
  Lunet.Warm <: I said "keep it", not "destroy it on a building site". Flats. Hair up and out of the way. Braid it. || 我说的是“留着”，不是“拿去工地上糟蹋”。穿平底鞋。头发盘起来，别挡事。编个辫子。
  Pip.Cheeky <: Can I have a braid too? Can I have a hard hat that fits? Can I have a crowbar? || 我也能编辫子吗？能给我一顶合适的安全帽吗？能给我一根撬棍吗？
  Lunet.Proud <: Yes, yes and absolutely not. || 能，能，想都别想。

scene C6Q4_Hair replace Hair|4

scene C6Q4_Shoes replace Shoes|1

scene C6Q4_Look say
  say: A braided crown, ballet flats and a hard hat in size medium. I look like a princess who has been put in charge of drains. It's fine. It's good, actually. || 编发皇冠，芭蕾平底鞋，外加一顶中号安全帽。我看起来像一位被派去管下水道的公主。挺好的。说真的，挺好。

# --- Quest 5: the first tile (after quests 3 and 4) ----------------------------------------------

quest C6Q5 cost=340 icon=Quest_Tile after=C6Q3|C6Q4
  name The First Tile Off || 拆下第一片
  chain C6Q5_Scaffold

scene C6Q5_Scaffold chat
  narr: Monday, six in the morning. The wall stands in a cage of scaffolding, and the whole town has come down in dressing gowns to watch the first tile come off. || 周一早上六点。墙被围在一圈脚手架里，全镇的人穿着睡袍下来，要看第一片瓷片拆下来。
  bg Bg_Scaffold
  Wren.Stern <: Whoever takes the first tile sets the pace. Slow and clean. Who's it going to be? || 第一片谁来拆，就定下了节奏。要慢，要干净。谁来？
  Odile.Wistful <: Not me. I put the first one on. That's enough firsts for one old woman. || 别看我。第一片是我贴上去的。一个老太太有一个“第一”就够了。
  option Take a tile from your own square || 从你自己那一格拆起
    me >: I'll start with mine. Bottom left. If anything goes wrong, it goes wrong on me. || 从我那一格开始，左下角。要出什么岔子，就出在我身上。
    Medo.Smile <: Hm. Starting with your own. That's a captain's choice. Careful with the chisel. || 哼。先拆自己的。这是船长的做法。凿子小心点。
    narr: The first tile comes away whole: a tiny blue corner of the Halfmoon's queue. Mina bags it, numbers it, and her hands are shaking. || 第一片完整地取了下来：半月咖啡那条长队的一个蓝色小角。米娜把它装袋、编号，手一直在抖。
  option Hand the chisel to Pip || 把凿子交给小豆
    me >: Pip. You do it. The assistant gets the first one. That's the rule. || 小豆，你来。第一片归助手，这是规矩。
    Pip.Teary <: Me? Really? What if I break it? || 我？真的吗？万一我弄碎了怎么办？
    me >: Then it goes back on the wall in two pieces, and that's the most Pebblecove thing that could happen. || 那它就碎成两半再贴回墙上。这是卵石湾最像卵石湾的事了。
    narr: Pip takes the first tile off with enormous care and her tongue between her teeth. It comes away whole. The dressing gowns cheer. || 小豆咬着舌头，小心翼翼地撬下第一片。完整无缺。穿睡袍的人群欢呼起来。
  join
  Wren.Amused <: One down. Eleven thousand two hundred and five to go. Nobody cheer that loudly again, it's six in the morning. || 拆了一片，还剩一万一千二百零五片。别再喊那么大声了，现在才早上六点。

# --- Quest 6: Pip's question (after quest 5, parallel with quest 7) -----------------------------

quest C6Q6 cost=350 icon=Quest_Letter after=C6Q5
  name Pip's Notebook || 小豆的本子
  chain C6Q6_Notebook

scene C6Q6_Notebook chat
  bg Bg_Scaffold
  Pip.Cheeky <: Question forty-one. Are you going to leave, like Great-Aunt Odile did? || 第四十一个问题：你会像奥黛姑婆那样走掉吗？
  me >: Where did you hear that? || 这话你从哪儿听来的？
  Pip.Cheeky <: Everybody says it. "Mina's just like Odile." Auntie Corala says it nicely. Mr Medo says it in a worried way. || 大家都这么说。“米娜跟奥黛一个样。”珂拉姑姑说的时候很温柔，梅爷爷说的时候很担心。
  option "I'm not going anywhere." || “我哪儿也不去。”
    me >: I'm not going anywhere, Pip. I've got eleven thousand tiles to put back. || 我哪儿也不去，小豆。我还有一万一千片瓷片要贴回去呢。
    Pip.Teary <: That's not a no-forever. That's a no-until-the-tiles. || 那不算“永远不走”，那只算“贴完之前不走”。
    me >: …You're very annoying for nine. || ……你一个九岁的小孩，怎么这么难缠。
  option "I don't know yet." || “我还不知道。”
    me >: Honestly? I don't know. I used to leave everything. I'm trying to be someone who doesn't. || 说实话？我不知道。我以前什么事都半途而废。我在努力变成一个不会那样的人。
    Pip.Teary <: That's a good answer. I'm writing "trying". I'll check on you later. || 这个回答好。我写“在努力”。过段时间我再来检查。
  join
  Pip.Cheeky <: Question forty-two. Can I have a biscuit? Not the cat. An actual biscuit. || 第四十二个问题：能给我一块饼干吗？不是那只猫，是真的饼干。

# --- Quest 7: Wren's tile (after quest 5, parallel with quest 6) --------------------------------

quest C6Q7 cost=360 icon=Quest_Cup after=C6Q5
  name Square Fifty-Eight || 第五十八格
  chain C6Q7_Tile C6Q7_Odile

scene C6Q7_Tile chat
  bg Bg_Scaffold
  narr: Late in the third week, Wren stops at square fifty-eight and doesn't move for a long time. || 第三周快结束的时候，雯恩在第五十八格前停了下来，很久都没动。
  me >: Wren? Is it the mortar? || 雯恩？是灰浆有问题吗？
  Wren.Stern <: It's a cup. A green cup with a white handle. I broke it in this tea room when I was seven. We were on holiday. I cried so much they gave me a scone. || 是一只杯子。绿色的，白把手。我七岁那年在这间茶馆里摔碎的。那次是来度假，我哭得太厉害，他们给了我一个司康。
  Wren.Amused <: A woman with big earrings told me my cup would go on the wall and be there forever. I became an engineer. I think that's why. || 一个戴大耳坠的女人告诉我，我的杯子会贴到墙上，永远留在那里。后来我当了工程师。我想就是因为这个。
  me >: And now you're taking it down. || 结果现在是你在拆它。
  Wren.Stern <: So that it can stay forever. Forever needs a sound wall behind it. That's the job. || 是为了让它能一直留下去。“永远”后面得有一堵结实的墙撑着。这就是我的工作。

scene C6Q7_Odile chat
  bg Bg_Scaffold
  Odile.Merry <: Green, white handle, summer of '05? The little girl who cried on my scone? || 绿杯子，白把手，二〇〇五年夏天？在我的司康上哭的那个小姑娘？
  Wren.Amused <: It was a very good scone. || 那个司康很好吃。
  Odile.Merry <: You grew up to be terrifying. I'm so proud. I don't even know you and I'm proud. || 你长大后变得好吓人。我太骄傲了。我都不认识你，可我就是骄傲。

# --- Quest 8: the wall comes down (after quests 6 and 7) ----------------------------------------

quest C6Q8 cost=360 icon=Quest_Box after=C6Q6|C6Q7
  name Eleven Thousand in Crates || 装箱的一万一千片
  chain C6Q8_Last C6Q8_Dress C6Q8_Reveal C6Q8_Crates

scene C6Q8_Last say
  say: May the ninth. The last tile comes off at sunset: the lamp of Odile's lighthouse. The harbour looks naked without its wall. || 五月九日。最后一片在日落时拆了下来：姑婆画的灯塔的灯。没了那面墙，港口看上去光秃秃的。
  say: Corala says we should dress up, because "you don't take down a wall every day". She has a point. She usually does. || 珂拉说我们得打扮一下，因为“又不是天天拆墙”。她说得有道理。她通常都有道理。

scene C6Q8_Dress choose Dress|1$2$3

scene C6Q8_Reveal reveal

scene C6Q8_Crates chat
  bg Bg_NetShed
  narr: One hundred and twelve crates, stacked to the beams of the net shed, every bag numbered, every number in Mina's map. || 一百一十二个箱子，一直摞到网棚的房梁，每个袋子都编了号，每个编号都在米娜的图上。
  Medo.Smile <: Every bag used. Every one. Where's Odile? I want her to see the bags. || 袋子全用上了。一个不剩。奥黛呢？我要让她看看这些袋子。
  Odile.Merry <: I see the bags, Medo. You were right about the bags. Write it down, somebody, it'll never happen again. || 我看见了，老梅。袋子的事你说对了。谁记一下，这种事以后不会再有了。
  Pip.Cheeky <: I wrote it down. Page nine. "Mr Medo was right, once." || 我记了。第九页：“梅爷爷说对了一回。”

scene C6_End phone
  lock 21:30|Saturday, 9 May || 21:30|5月9日 星期六
  notify Wren: Phase two complete. 0 tiles lost. 3 fingers bruised. 1 gull incident. || 第二阶段完成。瓷片损失：0。手指淤青：3根。海鸥事件：1起。
  button Read || 阅读
  header Wren: county harbours · online || 郡港务处 · 在线
  Wren <: The new wall starts on Monday. Concrete first, then the facing stone. Then it's your turn again. || 新墙周一开工。先浇混凝土，再砌面石。然后又轮到你们了。
  me >: Thank you, Wren. For taking it down like it mattered. || 谢谢你，雯恩。谢谢你拆得这么郑重。
  Wren <: It does matter. I just don't say so in reports. Reports don't have a box for "cried on a scone". || 它本来就很重要。只是我不会写进报告里。报告里没有“在司康上哭过”这一栏。
  button Goodnight || 晚安
