# Chapter 1 — The Key Under the Mat. Summer; Mina arrives in Pebblecove and opens the tea room again.

chapter 1
  title The Key Under the Mat || 门垫下的钥匙
  main Mina
  dress initbg=Room_Chapter1 tilebg=Tile_Chapter1 clothing=Clothing_1 makeup=Makeup_1 body=Doll_Chapter1 slots=Hair:1,Top:1,Bottom:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=300 Currency_003=50
  start C1_Start
  end C1_End

scene C1_Start phone
  lock 8:47|Saturday, 14 June || 8:47|6月14日 星期六
  notify Odile: Postcard: "The Cup is yours. Don't let Medo tell you it's hopeless." || 明信片：“小馆归你了。别听老梅说什么没救了。”
  notify Corala: MINA. Is it true?? Are you on the train??? || 米娜！！是真的吗？？你在火车上了？？？
  notify Corala: I'm coming to the station. I'm bringing a sign. It has glitter on it. || 我去车站接你，还做了个牌子，上面撒了亮片。
  button Open messages || 查看消息
  header Corala: typing… || 对方正在输入…
  Corala <: MINA. Is it true?? Are you on the train??? || 米娜！！是真的吗？？你在火车上了？？？
  Corala <: I'm coming to the station. I'm bringing a sign. It has glitter on it. || 我去车站接你，还做了个牌子，上面撒了亮片。
  Corala <: You haven't been here since you were fourteen! || 你十四岁以后就再没回来过！
  me >: I know. I'm only staying for the summer. Air the place out, find a buyer, back to the city. || 我知道。就待一个夏天。通通风，找个买家，然后回城里。
  Corala <: Sure. That's what your aunt said in 1979. || 行啊。你姑婆1979年也是这么说的。
  Corala <: Platform two! Look for the glitter! || 二号站台！找亮片！

# --- Quest 1: arrival -------------------------------------------------------------------------

quest C1Q1 cost=0 icon=Quest_Key
  name A Familiar Harbour || 熟悉的码头
  chain C1Q1_Arrive

scene C1Q1_Arrive chat
  narr: The 8:52 from the city sighs into Pebblecove and lets out one passenger, two suitcases and a great deal of sea air. || 八点五十二分的列车喘着气停进卵石湾，放下一位乘客、两只行李箱，还有一大口海风。
  bg Bg_Harbour
  Corala.Happy <: MINA! Over here! No — here! By the sign! || 米娜！这边！不对，这边！牌子这儿！
  me >: Corala? You've grown about a foot. || 珂拉？你是不是长高了一大截？
  Corala.Happy <: You've grown about a city. Look at you! Do you still hate crabs? || 你倒是长出了一身城里味儿！快让我瞧瞧。还怕螃蟹吗？
  option Hug her first, answer later. || 先抱一下再说。
    me >: Come here, you. I missed you. Even your sign. || 过来让我抱抱。我想你了，连你的牌子一起。
    Corala.Happy <: Careful, the glitter gets everywhere. It's a Pebblecove tradition now. || 小心，亮片会粘得到处都是。这已经是卵石湾的传统了。
  option "Crabs are just angry spiders." || “螃蟹就是生气的蜘蛛。”
    me >: Crabs are spiders that got angry and went to sea. I stand by it. || 螃蟹就是生了气跑去海里的蜘蛛。这个观点我坚持到底。
    Corala.Happy <: Same old Mina! Don't say that near the fish market. They're sensitive. || 还是那个米娜！这话别在鱼市说，人家会伤心的。
  join
  Corala.Worried <: So… have you seen the Cup yet? It's, um. It has character. || 那个……你去小馆看过了吗？它呢，嗯，很有个性。
  me >: "Character"? || “有个性”？
  Corala.Worried <: Two years of dust is a kind of character. Come on, I'll carry a suitcase. The small one. || 两年的灰也算一种个性嘛。走吧，我帮你拎箱子。小的那个。

# --- Quest 2: the dusty room (parallel with quest 3) -------------------------------------------

quest C1Q2 cost=150 icon=Quest_Broom after=C1Q1
  name Sleeves Up || 撸起袖子
  chain C1Q2_Door C1Q2_Hair C1Q2_Think C1Q2_Eyes

scene C1Q2_Door chat
  bg Bg_CupDusty
  narr: The key is under the mat, exactly where Odile always kept it. The door opens with a sound like an old man clearing his throat. || 钥匙就在门垫下，和姑婆当年放的位置一模一样。门一推开，吱呀一声，像个老头在清嗓子。
  Corala.Worried <: I've aired it out every Sunday. Mostly I just opened the door and said "good luck" to the dust. || 我每个星期天都来通风。其实就是开开门，跟灰尘说一声“加油”。
  me >: It's exactly how I remember it. Just… greyer. || 跟我记忆里一模一样，就是……灰了点。
  me >: Right. Hair up. We're doing this properly. || 好吧，先把头发扎起来。要干就干彻底。

scene C1Q2_Hair replace Hair|4

scene C1Q2_Think say
  say: Counter, shelves, twelve chairs, one very suspicious teapot. How hard can it be? || 柜台、架子、十二把椅子，还有一个非常可疑的茶壶。能有多难？

scene C1Q2_Eyes chat
  Corala.Happy <: Ooh, the ponytail! Very "woman who means business". Now we just have to do something about your eyes. || 哇，高马尾！很有“女强人”的气场。现在就差把你的眼睛拯救一下了。
  me >: What's wrong with my eyes? || 我的眼睛怎么了？
  Corala.Happy <: Nothing a week of sea air won't fix. You've got the dark circles of five years in the city. I've got a seaweed mask for that. || 没什么是一周海风治不好的。你这黑眼圈，一看就是在城里熬了五年。我有个海藻面膜，专治这个。
  me >: That sounds like a threat. || 听起来像威胁。
  Corala.Worried <: It's a little bit of a threat. || 是有那么一点点威胁。

# --- Quest 3: Medo (parallel with quest 2) ------------------------------------------------------

quest C1Q3 cost=150 icon=Quest_Teapot after=C1Q1
  name The Neighbour Upstairs || 楼上的邻居
  chain C1Q3_Medo

scene C1Q3_Medo chat
  bg Bg_CupDusty
  narr: Something thumps on the ceiling. Then footsteps on the outside stairs. Then a knock that clearly thinks it's in charge. || 天花板“咚”地一响，接着是外楼梯上的脚步声，然后是一阵自认为很有权威的敲门声。
  Medo.Grumpy <: If you're the estate agent, the answer's no. If you're a burglar, take the teapot. || 要是中介，答案是不卖。要是小偷，把那个茶壶拿走。
  me >: Mr Medo? It's Mina. Odile's great-niece. I used to steal your sea glass. || 梅伯伯？是我，米娜，奥黛的侄孙女。小时候老偷您的海玻璃。
  Medo.Grumpy <: The little one with the jam hands. Hm. Odile said you'd come. I said you wouldn't stay. || 那个满手果酱的小不点。哼。奥黛说你会来，我说你待不住。
  option "I'm only here for the summer." || “我只待一个夏天。”
    me >: You're right, actually. I'm only here for the summer. || 您说得没错，我就待一个夏天。
    Medo.Grumpy <: Then you'll want the door fixed before you leave it open. It sticks. || 那你走之前，最好先把这门修好。它老卡。
  option "We'll see about that." || “那可说不准。”
    me >: We'll see about that, Mr Medo. || 这可说不准哦，梅伯伯。
    Medo.Smile <: Hm. That's what she used to say. Door sticks, by the way. || 哼。她以前也爱这么说。对了，这门老卡。
  join
  narr: Medo produces a screwdriver from a pocket that seems to hold nothing but screwdrivers. Three turns, and the door swings like new. || 老梅从口袋里掏出一把螺丝刀——那口袋里似乎装的全是螺丝刀。拧了三下，门开关顺滑如新。
  Medo.Smile <: Don't thank me. Biscuit likes the smell of tea coming up the stairs. That's all. || 别谢我。是饼干喜欢楼梯上飘来的茶香。就这样。
  me >: Who's Biscuit? || 饼干是谁？
  Medo.Grumpy <: My cat. You won't see him. Nobody sees him. || 我的猫。你见不着它的。谁都见不着。

# --- Quest 4: the apron (after quest 2) ---------------------------------------------------------

quest C1Q4 cost=180 icon=Quest_Shirt after=C1Q2
  name Hostess, Not Hoodie || 告别卫衣
  chain C1Q4_Drawer C1Q4_Choose C1Q4_Shoes C1Q4_Verdict

scene C1Q4_Drawer chat
  bg Bg_CupDusty
  Corala.Happy <: I've been through your suitcase. Mina, you packed four hoodies. Four. And one sock. || 我翻过你的箱子了。米娜，你带了四件卫衣。四件！外加一只袜子。
  me >: They're comfortable! Odile labelled everything in here, by the way. There's a jar that just says "DO NOT". || 卫衣舒服嘛！对了，姑婆这儿什么都贴了标签。有个罐子只写着“不许”。
  Corala.Happy <: Classic Odile. Now: a tea room needs a hostess, not a hoodie. Choose! || 真是奥黛的作风。好了，开茶馆要的是老板娘，不是卫衣。快挑！

scene C1Q4_Choose choose Top|1$2$3

scene C1Q4_Shoes replace Shoes|2

scene C1Q4_Verdict chat
  Corala.Happy <: Oh, that's the one. You look like you've run a tea room for thirty years and enjoyed every minute. || 就这件！你看起来像开了三十年茶馆，而且每一天都乐在其中。
  me >: I've run it for forty minutes and I've already lost a sponge. || 我才开了四十分钟，已经弄丢了一块海绵。
  Corala.Worried <: It's in your pocket. And you can keep the slippers for upstairs. || 在你口袋里呢。还有，拖鞋留着楼上穿吧。

# --- Quest 5: Odile's tile box (after quest 3) --------------------------------------------------

quest C1Q5 cost=180 icon=Quest_Box after=C1Q3
  name Odile's Tile Box || 姑婆的瓷片盒
  chain C1Q5_Box C1Q5_Phone

scene C1Q5_Box chat
  bg Bg_CupDusty
  Medo.Grumpy <: She left this with me. Said to give it to you "when you've swept the floor and not before". || 她把这个留在我这儿。说“等你扫完地再给你，早一分钟都不行”。
  narr: Inside the biscuit tin: hundreds of tiles no bigger than a thumbnail, each one a piece of a broken cup, sorted by colour. And a folded note. || 饼干铁盒里，是几百片指甲盖大小的瓷片，每一片都来自一只摔碎的杯子，按颜色排得整整齐齐。还有一张折好的纸条。
  Medo.Smile <: Forty years the town's been breaking cups, and forty years she's been sticking them back on that wall. || 这镇上的人摔了四十年杯子，她就往那面墙上贴了四十年。
  me >: "Finish the wall. Or at least start your own bit. — O." || “把墙拼完。至少，拼上你自己的那一块。——奥”
  Medo.Grumpy <: Typical. Leaves the country and gives everyone homework. || 典型的她。人跑到国外去了，还给大家留作业。

scene C1Q5_Phone phone
  header Odile: somewhere off Portugal · last seen 3 days ago || 葡萄牙附近某处 · 三天前在线
  me >: Aunt Odile! I found the tile box. What do you mean, "finish the wall"?? || 姑婆！我找到瓷片盒了。“把墙拼完”是什么意思？？
  Odile <: Darling! The signal here is one bar and a seagull. || 亲爱的！这儿信号只有一格，外加一只海鸥。
  Odile <: The Harbour Wall. Every broken cup in Pebblecove. It was never meant to be finished by me. || 港墙呀。卵石湾每一只碎掉的杯子都在上面。它本来就不该由我来拼完。
  me >: I'm only here for the summer. || 我只待一个夏天。
  Odile <: Of course you are. Give Medo my love. Don't tell him it's from me. || 当然啦。替我问候老梅。别说是我问候的。
  button Close the phone || 收起手机

# --- Quest 6: wash up (after quests 4 and 5) ----------------------------------------------------

quest C1Q6 cost=200 icon=Quest_Flower after=C1Q4|C1Q5
  name Wash Up, Open Up || 洗把脸，开门吧
  chain C1Q6_Mirror C1Q6_Mask C1Q6_Wait C1Q6_Wash C1Q6_Blush C1Q6_Flowers

scene C1Q6_Mirror say
  say: The room is clean. The cups are clean. The windows shine. Only one tired-looking thing is left in the building. || 屋子干净了，杯子干净了，窗户亮得发光。这栋楼里只剩下一样东西还一脸疲惫。
  say: Me. And Corala is coming up the stairs with a jar. || 就是我。偏偏这时候，珂拉端着一个罐子上楼来了。

scene C1Q6_Mask replace WashFace|2

scene C1Q6_Wait say
  say: Corala's seaweed mask smells of low tide and good intentions. Ten minutes. Don't laugh. It cracks if you laugh. || 珂拉的海藻面膜，闻起来像退潮的海滩，外加满满的好意。敷十分钟。不许笑，一笑就裂。

scene C1Q6_Wash replace WashFace

scene C1Q6_Blush choose Makeup|1$2$3

scene C1Q6_Flowers chat
  bg Bg_CupOpen
  Corala.Happy <: Ta-da! Sea lavender, three sunflowers and a thing I found by the bins that I'm choosing to call a fern. || 当当！一把勿忘我、三朵向日葵，还有一棵在垃圾桶边捡的……我决定管它叫蕨。
  me >: Corala, it's beautiful. How much do I owe you? || 珂拉，好漂亮。我该给你多少钱？
  Corala.Happy <: One cup of tea a day, forever. That's the neighbour rate. || 每天一杯茶，直到永远。这是邻居价。
  me >: "Forever" is a long time for a summer. || 就一个夏天，“永远”可太长了。
  Corala.Worried <: Mm-hm. Summer's very long here. Sometimes it goes on for years. || 嗯哼。这儿的夏天很长的，有时候一过就是好几年。

# --- Quest 7: the soft opening (after quest 6) --------------------------------------------------

quest C1Q7 cost=200 icon=Quest_Cup after=C1Q6
  name Soft Opening || 试营业
  chain C1Q7_Open C1Q7_Reveal C1Q7_Stranger

scene C1Q7_Open chat
  bg Bg_CupOpen
  narr: Six o'clock. The sign on the door turns from CLOSED to OPEN for the first time in two years. || 傍晚六点。门上的牌子两年来第一次从“休息中”翻到了“营业中”。
  Medo.Grumpy <: I'm only here because the stairs are cold. What's good? || 我下来只是因为楼梯太冷。有什么好喝的？
  me >: Everything's good. But what would you like? || 样样都好喝。关键是，您想喝什么？
  option Odile's smoky black tea || 姑婆的烟熏红茶
    me >: Odile's smoky black tea. It's on the label: "For Medo, when he pretends he isn't sad." || 姑婆的烟熏红茶。标签上写着：“给老梅，在他假装不难过的时候。”
    Medo.Smile <: …She labelled that? The nerve of the woman. Yes. Fine. Yes. || ……她连这个都贴了标签？这女人真是。行。好吧。来一杯。
  option Something new: peach and thyme || 新品：蜜桃百里香
    me >: Something new. Peach and thyme. I made it up this morning. || 来点新的吧，蜜桃百里香。今天早上刚琢磨出来的。
    Medo.Grumpy <: New. Hm. …It's not terrible. Don't tell anyone I said that. || 新玩意儿。哼……不难喝。别跟人说是我说的。
  option Just hot water, like a pirate || 白开水，像个海盗
    me >: Hot water, straight. Like a pirate. || 来杯白开水，纯的。海盗喝法。
    Medo.Smile <: Ha! Pirates drank rum, girl. But I'll allow it. And a slice of whatever that is. || 哈！海盗喝的是朗姆酒，丫头。不过算你过关。再来一块那个……管它是什么。
  join
  Corala.Happy <: Everybody's looking at the window! Mina, go out and wave. You look wonderful. || 大家都在看橱窗！米娜，出去挥挥手。你今天特别好看。

scene C1Q7_Reveal reveal

scene C1Q7_Stranger chat
  narr: Near the end of the evening a woman in enormous sunglasses comes in, orders nothing, photographs the menu and leaves. || 快打烊时，一个戴着超大墨镜的女人走进来，什么也没点，拍了张菜单就走了。
  Corala.Worried <: Who was that? Nobody wears sunglasses in Pebblecove after six. It's illegal. Probably. || 那是谁？卵石湾六点以后没人戴墨镜的，这是违法的。大概吧。
  me >: She looked at the teapots like she knew them. || 她看那些茶壶的眼神，好像认识它们似的。
  Medo.Grumpy <: Trouble, that's who. Trouble with good shoes. || 还能是谁，麻烦呗。穿着好鞋的麻烦。

scene C1_End phone
  lock 22:10|Saturday, 21 June || 22:10|6月21日 星期六
  notify Post: GRAND OPENING on the square this Monday: the Halfmoon Café! Free macarons! || 本周一广场隆重开业：半月咖啡！马卡龙免费送！
  notify Corala: Mina. MINA. Have you seen the Post?? || 米娜。米娜！！你看周报了没？？
  button Open the Pebble Post || 打开卵石周报
  header Post: 214 members · Corala is typing… || 214位成员 · 珂拉正在输入…
  Post <: GRAND OPENING on the square this Monday: the Halfmoon Café! Free macarons! || 本周一广场隆重开业：半月咖啡！马卡龙免费送！
  Post <: Photos of the opening in Monday's paper. Our photographer apologises in advance for the one with the seagull. || 开业照片见周一的报纸。我们的摄影师提前为那张拍到海鸥的照片道歉。
  Corala <: The Halfmoon is RIGHT ACROSS THE SQUARE from the Cup. This is a declaration of war. || 半月咖啡就开在补杯小馆正对面！！这是宣战！
  me >: It's fine! There's room for two cafés. Probably. || 没事的！广场容得下两家店。大概吧。
  Medo <: Free macarons. Hmph. I'll be there at eight. To boycott it. || 免费马卡龙，哼。我八点就去。去抵制它。
