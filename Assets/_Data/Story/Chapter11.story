# Chapter 11 — Lantern Night, Once More. Winter; a letter by first class post, a winter wardrobe, and a square left empty on purpose.

chapter 11
  title Lantern Night, Once More || 又是灯笼夜
  main Mina
  dress initbg=Room_Chapter4 tilebg=Tile_Chapter4 clothing=Clothing_4 makeup=Makeup_4 body=Doll_Chapter4 slots=Hair:1,Top:1,Bottom:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=1200 Currency_003=160
  start C11_Start
  end C11_End

scene C11_Start chat
  narr: Saturday, eight in the morning. The postman walks four doors down from Odile's house and knocks at the net shed with a first-class letter that is forty-six years late. || 星期六早上八点。邮递员从姑婆家门口往下走了四个门牌，敲响了网棚的门，手里拿着一封迟到了四十六年的特快专递。
  bg Bg_NetShed
  Medo.Grumpy <: Who sends a letter to the net shed? Nobody sends a letter to the net shed. It's a net shed. || 谁会往网棚寄信？从来没人往网棚寄信。这是网棚。
  me >: I'll… just be over here. Looking at the kiln. Very closely. || 我……就在这边待着。看看窑。仔仔细细地看。

# --- Quest 1: the letter ------------------------------------------------------------------------

quest C11Q1 cost=380 icon=Quest_Letter
  name First Class, Forty-Six Years Late || 迟到四十六年的特快
  chain C11Q1_Letter

scene C11Q1_Letter chat
  bg Bg_NetShed
  narr: Medo reads it standing up. Then he sits down on a crate. Then he reads it again, the way you read a tide table when your boat is already out. || 老梅站着读完了信，然后在一只箱子上坐下，又读了一遍——就像船已经出了港，才回头去看潮汐表那样。
  Medo.Grumpy <: "Yes, but not yet." Hm. The woman put it in the wall. In the wall, Mina. I walked past it every day for forty years. || “好，但不是现在。”哼。这女人把它藏在墙里。米娜，在墙里啊。四十年来，我每天都从它跟前走过。
  me >: Are you all right? || 您还好吗？
  Medo.Smile <: I'm eighty-four and I've just been told "yes". I'm better than all right. I'm terrified. || 我八十四了，刚刚有人跟我说了“好”。我比“还好”好多了。我吓坏了。
  Medo.Grumpy <: Where's my good hat? Don't answer. I know where it is. I'm going to need a better sentence than four words. || 我那顶好帽子呢？别说，我知道在哪儿。这回光说四个字可不够了。

# --- Quest 2: more than four words (after quest 1, parallel with quest 3) ----------------------

quest C11Q2 cost=380 icon=Quest_Teapot after=C11Q1
  name More Than Four Words || 不止四个字
  chain C11Q2_Cup

scene C11Q2_Cup chat
  bg Bg_CupOpen
  narr: Medo comes into the Cup in his good hat, with a cup he has made himself. It's a little crooked. It has a chip in it, on purpose. || 老梅戴着他那顶好帽子走进小馆，手里捧着一只自己做的杯子。杯子有点歪，还带着一个缺口——是故意留的。
  Medo.Grumpy <: Odile. I've had forty-six years to think of what to say. I've thought of nothing. So I made a cup. || 奥黛。该说什么，我想了四十六年，结果什么也没想出来。所以我做了只杯子。
  Odile.Wistful <: It's got a chip in it. || 它有个缺口。
  Medo.Smile <: So it goes on the wall when it breaks, and it stays there. Like you should have. Like you can now. I'll come with you this time. Wherever the red circle is. If you'll have an old man who gets seasick. || 这样等它碎了，就能贴到墙上，一直留在那儿。就像你当年该做的那样，就像你现在可以做的那样。这回我跟你一起走。红圈在哪儿，我就去哪儿。只要你不嫌弃一个会晕船的老头子。
  Odile.Wistful <: Medo. That was forty-one words. || 老梅，你一口气说了这么一大段。
  Medo.Grumpy <: I counted them too. || 我自己也数着呢。
  option Slip out quietly || 悄悄溜出去
    narr: Mina takes the teapot and goes out of the back door, very slowly, so the bell doesn't ring. It rings anyway. Nobody inside notices. || 米娜端起茶壶，从后门慢慢溜了出去，生怕碰响门铃。门铃还是响了，屋里谁也没注意到。
    me >: Four words would have done, you know. But forty-one was better. || 其实四个字就够了。不过这一大段，更好。
  option Stay and pour the tea || 留下来给他们倒茶
    me >: I'll pour. Smoky black tea. For Medo, when he pretends he isn't — || 我来倒茶。烟熏红茶。给老梅，在他假装不……
    Odile.Merry <: He isn't pretending any more, darling. Pour two. Then go away. || 亲爱的，他已经不装了。倒两杯，然后你就可以走了。
  join

# --- Quest 3: winter wardrobe (after quest 1, parallel with quest 2) ---------------------------

quest C11Q3 cost=390 icon=Quest_Shirt after=C11Q1
  name Lunet's Winter Collection || 露妮的冬季系列
  chain C11Q3_Lunet C11Q3_Switch C11Q3_Top C11Q3_Shoes

scene C11Q3_Lunet chat
  bg Bg_Square
  Lunet.Proud <: It's November. It's two degrees on the scaffold. You're wearing a summer dress of Odile's from 1972 with three cardigans over it. || 十一月了。脚手架上才两度。你穿着姑婆一九七二年的夏裙，外面套了三件开衫。
  me >: Four cardigans. One's inside out. || 四件。有一件穿反了。
  Lunet.Warm <: I've brought the winter collection. Proper knits. Proper boots. Things you can grout in and still be looked at on Lantern Night. || 我把冬季系列带来了。正经的毛衣，正经的靴子。能穿着勾缝，灯笼夜还能让人多看两眼的那种。
  Lunet.Proud <: And I'm taking the cardigans. For the good of the square. || 开衫我没收了。为了广场的市容。

scene C11Q3_Switch setchapter 4

scene C11Q3_Top choose Top|1$2$3

scene C11Q3_Shoes replace Shoes|4

# --- Quest 4: the last push (after quest 3) ----------------------------------------------------

quest C11Q4 cost=390 icon=Quest_Tile after=C11Q3
  name Eleven Squares in Twelve Days || 十二天，十一格
  chain C11Q4_Group C11Q4_Hands

scene C11Q4_Group phone
  header Post: 236 members · 52 online || 236位成员 · 52人在线
  Wren <: Eleven squares. Twelve days. It's possible. It isn't comfortable. || 十一格，十二天。做得到，但不会轻松。
  Lunet <: The Half Cup is open every day until Lantern Night. Soup for anyone in a hard hat. || 灯笼夜之前，“半杯”每天营业。戴安全帽的都有汤喝。
  Corala <: I've made a rota! Everyone's on it! Even the mayor! He's on "handing things to people". || 我排好班了！每个人都有份！连镇长都有！他负责“给别人递东西”。
  Tavin <: I'll bring floodlights from the ferry. We can work after dark. || 我从渡船上拿探照灯过来，天黑了也能干。
  Medo <: Odile and I are on the night shift. Don't make any jokes. || 我和奥黛上夜班。谁也不许开玩笑。
  Corala <: 😏 Of course. || 😏 懂的懂的。
  Medo <: Corala. || 珂拉。
  me >: Thank you. All of you. Let's finish it. || 谢谢大家。我们把它拼完吧。

scene C11Q4_Hands say
  say: Twelve days. Floodlights, soup, and the mayor handing people things they didn't ask for. Square by square, the wall comes back: the lighthouse, the market, the little blue door. || 十二天。探照灯、热汤，还有镇长不停地给人递别人根本没要的东西。一格接一格，墙回来了：灯塔、鱼市，还有那扇蓝色的小门。
  say: And new things in the gaps: a grey car between two lines, a bucket, a queue, two old people on a bench who have finally said yes. || 空缺里还多了些新东西：停在两条线中间的灰色小车、一只桶、一条长队，还有长椅上终于说出“好”的两位老人。

# --- Quest 5: Odile's plan (after quest 2) ------------------------------------------------------

quest C11Q5 cost=400 icon=Quest_Boat after=C11Q2
  name Two on the Saucer || 茶碟号上的两个人
  chain C11Q5_Quay

scene C11Q5_Quay chat
  bg Bg_Harbour
  Odile.Merry <: We're going in May. After the spring gales. Medo's bought a life jacket. He wears it in the kitchen to get used to it. || 我们五月出发，等春天的大风过去。老梅买了件救生衣，为了适应，他在厨房里也穿着。
  Medo.Grumpy <: It's a very good life jacket. It has a whistle. || 那是件很好的救生衣。还带哨子。
  me >: And the Cup? || 那小馆呢？
  Odile.Wistful <: The Cup's been yours since the key, darling. I'm just going to make it official before I go, so you can't give it back. || 亲爱的，从那把钥匙起，小馆就是你的了。我走之前把手续办了，让你想还都还不回来。
  option "I'll look after it." || “我会照顾好它的。”
    me >: I'll look after it. And the kiln. And Biscuit. || 我会照顾好它的。还有窑，还有饼干。
    Medo.Smile <: Biscuit's coming with us. He's a ship's cat now. He's very excited. You can't tell, but he is. || 饼干跟我们走。它现在是船猫了，兴奋得很。你看不出来，可它真的很兴奋。
  option "Come back, this time." || “这次一定要回来。”
    me >: Come back, this time. Both of you. By the end of summer. Promise. || 这次一定要回来。你们俩都是。夏天结束前回来。答应我。
    Odile.Merry <: By the end of summer. He's insisting anyway. He says he can't leave the kiln cold for longer than a season. || 夏天结束前回来。反正他也坚持要回来。他说窑不能冷着超过一个季节。
  join

# --- Quest 6: the empty square (after quests 4 and 5) ------------------------------------------

quest C11Q6 cost=400 icon=Quest_Pencil after=C11Q4|C11Q5
  name For Whoever Comes Next || 留给后来的人
  chain C11Q6_Frame

scene C11Q6_Frame chat
  bg Bg_Scaffold
  Wren.Stern <: One hundred and eleven squares done. Square one hundred and twelve is empty. In engineering, an empty square is called a weak point. || 一百一十一格完成了。第一百一十二格还空着。在工程上，空着的格子叫薄弱点。
  me >: It's Pip's. I promised her. || 那是小豆的。我答应过她。
  Wren.Amused <: I know. So I made this. || 我知道。所以我做了这个。
  narr: A frame of stainless steel, exactly twenty tiles by twenty, set into the new wall. Engraved along the bottom, in Wren's neat capitals: FOR WHOEVER COMES NEXT. || 一个不锈钢框，正好二十乘二十片，嵌进了新墙里。底边上刻着雯恩工整的大写字母：留给后来的人。
  Wren.Stern <: It's stronger than a square of tiles. You can leave it empty for a hundred years. I'd prefer June. || 它比一格瓷片还结实。空一百年都没问题。不过我希望是六月。

# --- Quest 7: Lantern Night clothes (after quest 6) --------------------------------------------

quest C11Q7 cost=400 icon=Quest_Dress after=C11Q6
  name Not the Cardigans || 不许穿开衫
  chain C11Q7_Corala C11Q7_Bottom C11Q7_Hair C11Q7_Makeup

scene C11Q7_Corala chat
  bg Bg_CupOpen
  Corala.Happy <: Lantern Night! Again! And this time nobody's told you about a surprise, because there isn't one! || 灯笼夜！又来了！这回谁也没跟你说有惊喜，因为根本没有！
  me >: Corala. || 珂拉。
  Corala.Worried <: There's a small one. A medium one. It's a large one. Don't ask. Wear something warm and beautiful. || 有个小小的。中等的。好吧，是个大的。别问了。穿得暖和点，漂亮点。

scene C11Q7_Bottom choose Bottom|2$3$4

scene C11Q7_Hair replace Hair|3

scene C11Q7_Makeup choose Makeup|1$2$3

# --- Quest 8: the lanterns (after quest 7) -----------------------------------------------------

quest C11Q8 cost=400 icon=Quest_Lantern after=C11Q7
  name Lanterns, Once More || 又见灯笼
  chain C11Q8_Wall C11Q8_Reveal C11Q8_Tavin

scene C11Q8_Wall chat
  narr: Lantern Night. The scaffolding came down this morning. At eight o'clock the lights under the new wall come on, and the old tiles and the new ones shine together as if they had always been one picture. || 灯笼夜。脚手架今天早上拆完了。晚上八点，新墙下的灯亮起来，老瓷片和新瓷片一起闪着光，好像它们本来就是同一幅画。
  bg Bg_LanternNight
  Corala.Happy <: SURPRISE! The surprise is: the whole town, and Hedda's chair, which arrived by lorry! Sit in it! || 惊喜！惊喜就是：全镇的人，还有赫达那把椅子，刚用卡车运到的！快坐上去！
  Wren.Amused <: Eight thousand four hundred and five old tiles back where they belong, two thousand eight hundred and one new ones in the gaps. Eleven thousand two hundred and six. Zero lost. || 八千四百零五片老瓷片回到了原处，两千八百零一片新瓷片补上了空缺。一共一万一千二百零六片。一片没丢。
  Lunet.Warm <: And one empty square, which is the most beautiful one. Don't quote me. || 还有一格空着的，那是最美的一格。别引用我的话。

scene C11Q8_Reveal reveal

scene C11Q8_Tavin chat
  bg Bg_LanternNight
  Tavin.Calm <: Dottie's ready. Same as last year? The lanterns from the water? || 多蒂号准备好了。跟去年一样？从水上看灯笼？
  me >: Same as last year. And next year. I'm going to keep saying that. || 跟去年一样。明年也一样。我会一直这么说下去。
  Tavin.Shy <: I'm going to keep asking. Every year. Three times, if I have to. || 那我会一直问下去。每年都问。要是有必要，问三遍。

scene C11_End phone
  lock 22:55|Sunday, 15 November || 22:55|11月15日 星期日
  notify Pip: I SAW THE PHOTO. THE EMPTY SQUARE. IS THAT MINE??? || 我看到照片了！那格空的！是我的吗？？？
  button Open messages || 查看消息
  header Pip: online || 在线
  me >: It's yours. Twenty tiles by twenty. It's waiting for June. || 是你的。二十乘二十片。它在等六月。
  Pip <: I've started drawing it. I've done eleven versions. Version nine has a dragon. || 我已经开始画了，画了十一版。第九版里有条龙。
  Pip <: Will you be there? At the station? With a sign? || 你会去吗？去车站？拿着牌子？
  me >: I'll be there. With glitter. || 我会去的。带着亮片。
  button Goodnight, Pip || 晚安，小豆
